#pragma once
// The layer's Adjust bridge: called with every paid impression, it reports nothing (the app has
// never sent revenue to Adjust); kept so the managers' calls stay in place should it ever do.

namespace snipwell::gma {
struct AdValue;
}
namespace snipwell::max {
struct AdInfo;
}

namespace vantrel {

class Vantrel_Adjust {
public:
    static Vantrel_Adjust& Instance();
    void trackAdmobRevenue(const snipwell::gma::AdValue& adValue);
    void trackMaxRevenue(const snipwell::max::AdInfo& adInfo);
};

}  // namespace vantrel
