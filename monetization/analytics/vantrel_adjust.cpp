/*
 * Gives callers one shared bridge whose revenue methods have empty bodies, so AdMob and MAX values
 * are dropped.
 */
#include "monetization/analytics/vantrel_adjust.h"

namespace vantrel {

Vantrel_Adjust& Vantrel_Adjust::Instance() {
    static Vantrel_Adjust bridge;  // stateless
    return bridge;
}

void Vantrel_Adjust::trackAdmobRevenue(const snipwell::gma::AdValue& /*adValue*/) {}
void Vantrel_Adjust::trackMaxRevenue(const snipwell::max::AdInfo& /*adInfo*/) {}

}  // namespace vantrel
