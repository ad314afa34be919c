#pragma once
// Firebase Analytics as the layer logs to it. It never throws: an event or parameter that breaks
// the naming rules (names of 1 to 40 letters, digits and underscores starting with a letter, no
// reserved prefix or name; at most 25 parameters; text values of at most 100 characters) is
// dropped and the error is recorded, as the real service does.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace snipwell::firebase {

struct Parameter {
    std::string Name;
    std::variant<std::string, int64_t, double> Value;

    Parameter(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    Parameter(std::string name, const char* value) : Name(std::move(name)), Value(std::string(value)) {}
    Parameter(std::string name, int64_t value) : Name(std::move(name)), Value(value) {}
    Parameter(std::string name, int value) : Name(std::move(name)), Value(int64_t{value}) {}
    Parameter(std::string name, double value) : Name(std::move(name)), Value(value) {}
};

class FirebaseAnalytics {
public:
    virtual ~FirebaseAnalytics() = default;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
        LogEvent(name, {Parameter(parameterName, value)});
    }
    void LogEvent(const std::string& name, const std::string& parameterName, int64_t value) {
        LogEvent(name, {Parameter(parameterName, value)});
    }
    void LogEvent(const std::string& name, const std::string& parameterName, double value) {
        LogEvent(name, {Parameter(parameterName, value)});
    }
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
};

}  // namespace snipwell::firebase
