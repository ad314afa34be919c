#pragma once
// Opens the inline links of the text on its own object: a click on a link named N opens the
// address of the first `hyperLinkDetails` entry named N; a name with no entry opens nothing.
// An address "@terms" or "@privacy" stands for the build's terms or privacy page.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace engine {
template <class T>
class RecordBuilder;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace snipwell {

struct HyperLinkDetails {
    std::string hyperlinkName;
    std::string hyperlinkURL;
    static void bindRecord(engine::RecordBuilder<HyperLinkDetails>& b);
};

class HrefManager : public engine::Component {
public:
    /// Scene fields: hyperLinkDetails. Methods by name: OnHrefClick(string).
    static void bind(engine::TypeBuilder<HrefManager>& t);

    std::vector<HyperLinkDetails> hyperLinkDetails;

    void OnHrefClick(const std::string& hrefName);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void attach();
    engine::Connection clicks_;
    bool started_ = false;
};

}  // namespace snipwell
