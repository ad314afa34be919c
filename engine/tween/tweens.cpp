#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Fixed frame steps do not add up to a delay or a duration exactly.
constexpr double kSlack = 1e-5;
}  // namespace

struct Tweens::Tween {
    uint64_t id = 0;
    ObjectRef target;
    Vec3 to;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool paused = false;
    bool dead = false;
    double elapsed = 0.0;  // since creation, on the tween's clock, pauses excluded
    bool started = false;
    Vec3 from;  // the scale when the delay was over
    std::function<void()> onComplete;
};

namespace {
// A panel scaling its parts in: room for them all from the start.
constexpr size_t kReservedTweens = 32;
constexpr size_t kMadeAhead = 16;
}  // namespace

Tweens::Tweens(World& world) : world_(world) {
    tweens_.reserve(kReservedTweens);
    spare_.reserve(kReservedTweens);
    for (size_t i = 0; i < kMadeAhead; ++i) spare_.push_back(std::make_unique<Tween>());
}
Tweens::~Tweens() = default;

TweenHandle Tweens::scale(GameObject& target, Vec3 to, float duration) {
    std::unique_ptr<Tween> t;
    if (spare_.empty()) {
        t = std::make_unique<Tween>();
    } else {
        t = std::move(spare_.back());
        spare_.pop_back();
    }
    t->id = nextId_++;
    t->target = ObjectRef(target);
    t->to = to;
    t->duration = duration;
    tweens_.push_back(std::move(t));
    return TweenHandle(this, tweens_.back()->id);
}

Tweens::Tween* Tweens::find(uint64_t id) const {
    for (const auto& t : tweens_)
        if (t->id == id && !t->dead) return t.get();
    return nullptr;
}

void Tweens::pauseAll(GameObject& target) {
    for (const auto& t : tweens_)
        if (t->target.get() == &target) t->paused = true;
}

void Tweens::resumeAll(GameObject& target) {
    for (const auto& t : tweens_)
        if (t->target.get() == &target) t->paused = false;
}

void Tweens::kill(GameObject& target) {
    // Marked only: this may run from a completion callback while the tweens are stepping.
    for (const auto& t : tweens_)
        if (t->target.get() == &target) t->dead = true;
}

bool Tweens::isTweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->dead && !t->paused && t->target.get() == &target; });
}

size_t Tweens::count() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead; }));
}

void Tweens::beforeUpdate(World& world) {
    const Time& time = world.time();
    // Tweens started by completion callbacks wait for the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (!t.dead && !t.paused) step(t, t.unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    // A paused tween whose target is gone can never resume: drop it too. Dropped ones are reset
    // at once (their callbacks' captures go now) and kept for reuse.
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::unique_ptr<Tween>& t = tweens_[i];
        if (t->dead || !t->target) {
            *t = Tween{};
            spare_.push_back(std::move(t));
        } else {
            if (kept != i) tweens_[kept] = std::move(t);
            ++kept;
        }
    }
    tweens_.resize(kept);
}

void Tweens::step(Tween& t, float seconds) {
    GameObject* target = t.target.get();
    if (!target) {
        t.dead = true;
        return;
    }
    t.elapsed += seconds;
    const double moving = t.elapsed - t.delay;
    if (moving < -kSlack) return;
    Transform& transform = target->transform();
    if (!t.started) {
        t.started = true;
        t.from = transform.localScale();
    }
    if (t.duration <= 0.0f || moving >= t.duration - kSlack) {
        transform.setLocalScale(t.to);
        t.dead = true;
        if (t.onComplete) {
            auto done = std::move(t.onComplete);
            done();
        }
        return;
    }
    // tweeny's curves applied to each axis; its tween objects count whole milliseconds, too coarse
    // for checking positions frame by frame.
    const float p = static_cast<float>(std::max(0.0, moving) / t.duration);
    const EaseFunction curve = easeFunction(t.ease);
    transform.setLocalScale({curve(p, t.from.x, t.to.x), curve(p, t.from.y, t.to.y), curve(p, t.from.z, t.to.z)});
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::ease(Ease e) {
    if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) t->ease = e;
    return *this;
}

TweenHandle& TweenHandle::unscaled(bool on) {
    if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) t->unscaled = on;
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) t->onComplete = std::move(fn);
    return *this;
}

bool TweenHandle::alive() const {
    return tweens_ && tweens_->find(id_);
}

void TweenHandle::kill() {
    if (auto* t = tweens_ ? tweens_->find(id_) : nullptr) t->dead = true;
}

}  // namespace engine
