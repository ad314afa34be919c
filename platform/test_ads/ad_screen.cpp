/*
 * Keeps the ad state that the networks write and the overlay reads. Changes raise version_, so a
 * reader compares one number instead of the content.
 */
#include "platform/test_ads/ad_screen.h"

namespace snipwell {

AdScreen::AdScreen(bool personCloses, std::function<double()> now)
    : personCloses_(personCloses), now_(std::move(now)) {}

void AdScreen::present(FullScreenAd ad, std::function<void()> close) {
    // A placement given by the network is kept; placementOf only fills an empty one.
    if (ad.placement.empty() && placementOf) ad.placement = placementOf(ad.format);
    fullScreen_ = std::move(ad);
    close_ = std::move(close);
    ++version_;
}

void AdScreen::rewardEarned() {
    if (!fullScreen_) return;
    fullScreen_->rewardEarned = true;
    ++version_;
}

void AdScreen::dismiss() {
    fullScreen_.reset();
    close_ = nullptr;
    ++version_;
}

bool AdScreen::close() {
    if (!closable()) return false;
    // Taken out first because dismiss() clears close_. The callback runs with the ad already gone,
    // so an ad it presents is not wiped.
    auto close = std::move(close_);
    dismiss();
    if (close) close();
    return true;
}

void AdScreen::showView(const std::string& key, AdView view) {
    views_[key] = std::move(view);
    ++version_;
}

void AdScreen::hideView(const std::string& key) {
    // An unknown key leaves the version alone and causes no redraw.
    if (views_.erase(key)) ++version_;
}

void AdScreen::click(const std::string& key) {
    const auto it = views_.find(key);
    if (it != views_.end() && it->second.onClick) it->second.onClick();
}

}  // namespace snipwell
