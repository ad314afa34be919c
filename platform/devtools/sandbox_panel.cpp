/*
 * Draws the sandbox controls over the game as a card of rows and turns keys and clicks into
 * changes on them. The panel is open while its layer object exists: setOpen() takes the input and
 * has build() make the layer, and closing destroys it. Rows are not edited in place; build() drops
 * the old layer and draws a new one from controls(). A key that changes a setting only calls
 * SandboxControls; update() then sees the new version() and rebuilds.
 */
#include "platform/devtools/sandbox_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/keys.h"
#include "engine/input/pointer_input.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/devtools/event_pane.h"
#include "platform/test_ads/test_ad_overlay.h"

namespace snipwell {

namespace {

constexpr float kFont = 24.0f;
constexpr float kRowPixels = 46.0f;
constexpr size_t kColumnsOfControls = 2;

const engine::Color kShade{0.0f, 0.0f, 0.0f, 0.45f};
const engine::Color kCard{0.12f, 0.14f, 0.2f, 0.97f};
const engine::Color kRow{0.18f, 0.21f, 0.29f, 1.0f};
const engine::Color kSelected{0.3f, 0.36f, 0.52f, 1.0f};
const engine::Color kArrow{0.42f, 0.48f, 0.62f, 1.0f};
const engine::Color kTitle{1.0f, 0.82f, 0.25f, 1.0f};
const engine::Color kLabel{0.9f, 0.92f, 0.96f, 1.0f};
const engine::Color kValue{0.55f, 0.9f, 0.6f, 1.0f};
const engine::Color kStatus{0.75f, 0.8f, 0.9f, 1.0f};

void onClick(engine::GameObject& o, std::function<void()> fn) {
    if (auto* touch = o.addComponent<TestAdTouch>()) touch->onClick = std::move(fn);
}

}  // namespace

void SandboxPanel::bind(engine::TypeBuilder<SandboxPanel>&) {}

SandboxPanel* SandboxPanel::install(engine::World& world, std::unique_ptr<SandboxControls> controls) {
    engine::GameObject& o = devtools::child(devtools::root(world), kObjectName, {0.0f, 0.0f});
    auto* panel = o.addComponent<SandboxPanel>();
    if (!panel) return nullptr;
    panel->controls_ = std::move(controls);
    // The handler holds a bare pointer to the panel, so onDestroy() has to drop the connection. It
    // stays subscribed while the panel is closed, since F10 must still open it.
    panel->keys_ = world.system<engine::Keys>().pressed().subscribe([panel](engine::Key k) { panel->onKey(k); });
    panel->setEnabled(false);
    return panel;
}

// The panel may be destroyed while open, so the block on the keys is lifted here too; otherwise it
// would outlive the panel that set it.
void SandboxPanel::onDestroy() {
    keys_.reset();
    blockInput(false);
    if (engine::GameObject* layer = layer_.get()) layer->destroy();
}

void SandboxPanel::blockInput(bool block) {
    // Only a change of state goes through, so onDestroy() can pass false for a panel that was
    // never opened.
    if (block == blocking_) return;
    blocking_ = block;
    world().system<engine::Keys>().setBlocked(block, this);
    // The panel takes the screen from under a finger that is down: that touch ends here.
    auto& pointer = world().system<engine::PointerInput>();
    if (block && pointer.isPointerDown()) pointer.release();
}

void SandboxPanel::setOpen(bool open) {
    if (open == isOpen()) return;
    blockInput(open);
    setEnabled(open);
    if (!open) {
        layer_.get()->destroy();
        // isOpen() reads layer_, so clearing the reference makes the panel count as closed at
        // once.
        layer_ = {};
        return;
    }
    // Comes before build(), so the first rows drawn already show the values just read.
    controls_->reloadTemplate();
    devtools::keepOnTop(world());
    build();
}

void SandboxPanel::onKey(engine::Key key) {
    using engine::Key;
    if (key == Key::F10) return setOpen(!isOpen());
    if (!isOpen()) return;
    const std::vector<SandboxControls::Control> list = controls_->controls();
    if (list.empty()) return;
    selected_ = std::min(selected_, list.size() - 1);
    const SandboxControls::Id id = list[selected_].id;
    switch (key) {
        case Key::Back:
            return setOpen(false);
        case Key::Up:
            // Adding the size first keeps the unsigned index from wrapping below zero: with 16
            // controls, row 0 goes to (0 + 16 - 1) % 16 = 15.
            selected_ = (selected_ + list.size() - 1) % list.size();
            // Moving the selection does not touch version(), so update() would not redraw for it.
            return build();
        case Key::Down:
            selected_ = (selected_ + 1) % list.size();
            return build();
        case Key::Left:
            return controls_->step(id, -1);
        case Key::Right:
            return controls_->step(id, +1);
        case Key::Enter:
            return controls_->activate(id);
        default:
            return;
    }
}

void SandboxPanel::keepClearOf(EventPane* pane) {
    pane_ = engine::ComponentRef<EventPane>(pane);
}

bool SandboxPanel::paneOnTop() const {
    const EventPane* pane = pane_.get();
    return pane && pane->place() == EventPane::Place::Top;
}

void SandboxPanel::update() {
    devtools::keepOnTop(world());
    // The three values compared are the ones build() recorded when it last drew. The version also
    // catches changes that no key or click here made, such as a fetch's late answer.
    if (controls_->version() != shownVersion_ || devtools::screenRect(world()) != builtFor_ ||
        paneOnTop() != builtBelowPane_)
        build();
}

void SandboxPanel::build() {
    if (engine::GameObject* old = layer_.get()) old->destroy();
    shownVersion_ = controls_->version();
    const devtools::ScreenRect s = devtools::screenRect(world());
    builtFor_ = s;
    const float u = s.unit;
    const engine::Vec2 centre = (s.min + s.max) * 0.5f;
    engine::GameObject& layer = devtools::child(gameObject(), "Layer", centre);
    layer_ = engine::ObjectRef(&layer);
    // Over the whole screen, so no press reaches the game.
    devtools::box(layer, s.size(), kShade, true);

    const std::vector<SandboxControls::Control> list = controls_->controls();
    selected_ = std::min(selected_, list.empty() ? 0 : list.size() - 1);
    // Rounds up, so an odd control goes to the first column: 15 controls give (15 + 2 - 1) / 2 =
    // 8, hence 8 rows and 7. An empty list gives 0, but then the loop that divides by it does not
    // run.
    const size_t perColumn = (list.size() + kColumnsOfControls - 1) / kColumnsOfControls;
    const float cardW = s.size().x - 60.0f * u;
    // Two rows are added for the title and the status line: 8 controls a column make 46 * 10 + 40
    // = 500 units.
    const float cardH = (kRowPixels * static_cast<float>(perColumn + 2) + 40.0f) * u;
    // Where the event pane is not: it keeps the lower part unless moved up.
    builtBelowPane_ = paneOnTop();
    // Leaves 20 units between the card and the top of the screen. As y grows upwards, the negated
    // value leaves the same gap at the bottom.
    const float cardY = s.size().y / 2 - 20.0f * u - cardH / 2;
    engine::GameObject& card = devtools::child(layer, "Card", {0.0f, builtBelowPane_ ? -cardY : cardY});
    devtools::box(card, {cardW, cardH}, kCard, true);
    const float top = cardH / 2 - 14.0f * u - kRowPixels * u / 2;
    devtools::label(card, "Title", {0.0f, top}, {cardW - 40.0f * u, kRowPixels * u},
                    "Sandbox   F10 / Esc close   Up/Down choose   Left/Right change   Enter run", kFont + 2, kTitle);

    const float columnW = (cardW - 60.0f * u) / static_cast<float>(kColumnsOfControls);
    const float rowH = (kRowPixels - 6.0f) * u;
    for (size_t i = 0; i < list.size(); ++i) {
        const SandboxControls::Control& c = list[i];
        const size_t column = i / perColumn;
        const float x = -cardW / 2 + 20.0f * u + columnW * (static_cast<float>(column) + 0.5f) +
                        10.0f * u * static_cast<float>(column);
        const float y = top - kRowPixels * u * static_cast<float>(i % perColumn + 1);
        engine::GameObject& row = devtools::child(card, "Control", {x, y});
        devtools::box(row, {columnW, rowH}, i == selected_ ? kSelected : kRow, true);
        const SandboxControls::Id id = c.id;
        // The index and id are copied because the list is gone by the time of a click. Clicking a
        // setting's row only selects it; its arrows change the value.
        onClick(row, [this, i, id, action = c.action] {
            selected_ = i;
            if (action) return controls_->activate(id);
            build();
        });
        const float labelW = columnW * 0.46f;
        devtools::label(row, "Label", {-columnW / 2 + 12.0f * u + labelW / 2, 0.0f}, {labelW, rowH},
                        devtools::fitted(c.label, labelW / u, kFont), kFont, kLabel);
        const float arrow = rowH;
        // The 40 units are gaps: 12 before the label, 8 and 10 around the left arrow, 8 after the
        // right one, and the last 2 between value and right arrow. Action rows have no arrows but
        // keep the same layout.
        const float valueW = columnW - labelW - 2 * arrow - 40.0f * u;
        const float left = -columnW / 2 + 12.0f * u + labelW + 8.0f * u + arrow / 2;
        const float right = columnW / 2 - 8.0f * u - arrow / 2;
        if (!c.action) {
            for (int direction : {-1, +1}) {
                engine::GameObject& a =
                    devtools::child(row, direction < 0 ? "Previous" : "Next", {direction < 0 ? left : right, 0.0f});
                devtools::box(a, {arrow, arrow * 0.8f}, kArrow, true);
                onClick(a, [this, i, id, direction] {
                    selected_ = i;
                    controls_->step(id, direction);
                    build();
                });
                engine::Text& t =
                    devtools::label(a, "Arrow", {0.0f, 0.0f}, {arrow, arrow}, direction < 0 ? "<" : ">", kFont, kLabel);
                t.alignment = engine::TextAlignment::Center;
            }
        }
        devtools::label(row, "Value", {left + arrow / 2 + 10.0f * u + valueW / 2, 0.0f}, {valueW, rowH},
                        devtools::fitted(c.value, valueW / u, kFont), kFont, kValue);
    }
    devtools::label(card, "Status", {0.0f, -cardH / 2 + 14.0f * u + kRowPixels * u / 2},
                    {cardW - 40.0f * u, kRowPixels * u},
                    devtools::fitted(controls_->status(), (cardW / u) - 40.0f, kFont), kFont, kStatus);
}

}  // namespace snipwell
