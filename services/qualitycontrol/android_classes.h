#pragma once
// Static methods of the app's own Android-side classes, reached by class and method name (the
// quality-control agent: "QualityControl" with "create" and "start").

#include <optional>
#include <string>

namespace snipwell::android {

class AndroidClasses {
public:
    virtual ~AndroidClasses() = default;
    /// Calls a parameterless static method; the error text when the class or method is missing.
    [[nodiscard]] virtual std::optional<std::string> CallStatic(const std::string& className,
                                                                const std::string& methodName) = 0;
};

}  // namespace snipwell::android
