/*
 * Draws the newest log records as a grid of text cells and keeps it in step with the log. On a
 * frame while shown, update() reads new bytes into the model and rewrites the cells only when the
 * model's version has moved. build() makes the box and texts for the current place and screen and
 * ends in refresh(), which fills them. Key presses arrive through a subscription that works while
 * the component is disabled, and setPlace() turns the frame updates on and off.
 */
#include "platform/devtools/event_pane.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/keys.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace snipwell {

namespace {

constexpr size_t kRows = 15;
constexpr float kFont = 19.0f;
constexpr float kRowPixels = 25.0f;
// Of the screen's width: time, service, call or callback, event, outcome, parameters.
constexpr float kColumns[] = {0.05f, 0.097f, 0.068f, 0.225f, 0.14f, 0.42f};

const engine::Color kBack{0.04f, 0.05f, 0.08f, 0.86f};
const engine::Color kHead{0.62f, 0.68f, 0.78f, 1.0f};
const engine::Color kCall{0.93f, 0.94f, 0.97f, 1.0f};
const engine::Color kCallback{0.55f, 0.82f, 1.0f, 1.0f};
const engine::Color kPanel{1.0f, 0.82f, 0.25f, 1.0f};
const engine::Color kFailure{1.0f, 0.36f, 0.33f, 1.0f};

// A failure outranks the service, so a failed sandbox record is red and not yellow.
engine::Color colourOf(const EventPaneRow& row) {
    if (row.failure) return kFailure;
    if (row.service == "sandbox") return kPanel;
    return row.kind == "callback" ? kCallback : kCall;
}

}  // namespace

void EventPane::bind(engine::TypeBuilder<EventPane>&) {}

EventPane* EventPane::install(engine::World& world, std::filesystem::path logFile) {
    engine::GameObject& o = devtools::child(devtools::root(world), kObjectName, {0.0f, 0.0f});
    auto* pane = o.addComponent<EventPane>();
    if (!pane) return nullptr;
    pane->tail_.emplace(std::move(logFile));
    // The listener holds a bare pointer to the pane, so onDestroy() has to drop this connection.
    pane->keys_ = world.system<engine::Keys>().pressed().subscribe([pane](engine::Key k) { pane->onKey(k); });
    pane->setEnabled(false);
    return pane;
}

void EventPane::onDestroy() {
    keys_.reset();
    if (engine::GameObject* layer = layer_.get()) layer->destroy();
}

void EventPane::onKey(engine::Key key) {
    if (key == engine::Key::F9)
        return setPlace(place_ == Place::Hidden ? Place::Bottom : place_ == Place::Bottom ? Place::Top : Place::Hidden);
    if (!shown() || (key != engine::Key::F7 && key != engine::Key::F8)) return;
    model_.cycleFilter(key == engine::Key::F8 ? 1 : -1);
    refresh();
}

void EventPane::setPlace(Place place) {
    if (place == place_) return;
    const bool wasShown = shown();
    place_ = place;
    if (place == Place::Hidden) {
        // A pane that was shown has been through build(), so there is a layer to destroy here.
        layer_.get()->destroy();
        layer_ = {};
        cells_.clear();
        title_ = {};
        setEnabled(false);
        return;
    }
    // Going from bottom to top only needs a new layer: the rows read so far stay in the model.
    if (wasShown) return build();
    // Read afresh on every showing: while hidden nothing was read.
    model_.clear();
    // The rewind goes with the emptied model: the next read starts at the backlog again, so the
    // rows are refilled from the log's end and none is listed twice.
    tail_->rewind();
    setEnabled(true);
    devtools::keepOnTop(world());
    read();
    build();
}

void EventPane::update() {
    devtools::keepOnTop(world());
    if (devtools::screenRect(world()) != builtFor_) build();
    read();
    if (model_.version() != shownVersion_) refresh();
}

void EventPane::read() {
    bool restarted = false;
    const std::string bytes = tail_->readNew(restarted);
    // The old rows go before the new bytes are fed, or records of both logs would mix.
    if (restarted) model_.clear();
    model_.feed(bytes);
}

void EventPane::build() {
    if (engine::GameObject* old = layer_.get()) old->destroy();
    cells_.clear();
    const devtools::ScreenRect s = devtools::screenRect(world());
    builtFor_ = s;
    const float u = s.unit;
    const float width = s.size().x;
    // Fifteen rows, the title and the heads make 17 lines: 25 * 17 + 16 = 441 reference pixels.
    const float height = (kRowPixels * static_cast<float>(kRows + 2) + 16.0f) * u;
    const float y = place_ == Place::Top ? s.max.y - height / 2 : s.min.y + height / 2;
    engine::GameObject& layer = devtools::child(gameObject(), "Layer", {(s.min.x + s.max.x) / 2, y});
    layer_ = engine::ObjectRef(&layer);
    devtools::box(layer, {width, height}, kBack, false);
    const float left = -width / 2 + 12.0f * u;
    const float top = height / 2 - 8.0f * u - kRowPixels * u / 2;
    const auto rowY = [&](size_t i) { return top - static_cast<float>(i) * kRowPixels * u; };
    title_ = engine::ComponentRef<engine::Text>(
        &devtools::label(layer, "Title", {0.0f, rowY(0)}, {width - 24.0f * u, kRowPixels * u}, "", kFont, kPanel));
    const char* heads[] = {"TIME", "SERVICE", "KIND", "EVENT", "OUTCOME", "PARAMETERS"};
    // Row 0 holds the heads, whose text stays the same and so is not kept in cells_; rows 1 to 15
    // are.
    for (size_t row = 0; row <= kRows; ++row) {
        std::vector<engine::ComponentRef<engine::Text>> cells;
        float x = left;
        for (size_t c = 0; c < std::size(kColumns); ++c) {
            const float w = kColumns[c] * (width - 24.0f * u);
            engine::Text& t = devtools::label(layer, row == 0 ? "Head" : "Row", {x + w / 2, rowY(row + 1)},
                                              {w, kRowPixels * u}, row == 0 ? heads[c] : "", kFont, kHead);
            x += w;
            if (row > 0) cells.emplace_back(&t);
        }
        if (row > 0) cells_.push_back(std::move(cells));
    }
    refresh();
}

void EventPane::refresh() {
    // Noted first so that update() does not refresh again for a change already drawn, such as a
    // filter step from onKey().
    shownVersion_ = model_.version();
    if (engine::Text* t = title_.get())
        t->text = std::string(place_ == Place::Bottom ? "Events (F9 moves up)" : "Events (F9 hides)") +
                  "   filter F7/F8: " + (model_.filter().empty() ? std::string("all services") : model_.filter());
    const std::vector<const EventPaneRow*> rows = model_.newest(cells_.size());
    const devtools::ScreenRect s = builtFor_;
    const float widthPixels = (s.size().x / s.unit) - 24.0f;
    for (size_t i = 0; i < cells_.size(); ++i) {
        // The newest at the bottom, as a console scrolls.
        const size_t first = cells_.size() - rows.size();
        // With 4 records for 15 rows, first is 11: rows 0 to 10 are blanked and rows 11 to 14 take
        // the records, oldest first.
        const EventPaneRow* row = i >= first ? rows[i - first] : nullptr;
        const std::string values[] = {row ? row->time : "",  row ? row->service : "", row ? row->kind : "",
                                      row ? row->event : "", row ? row->outcome : "", row ? row->parameters : ""};
        for (size_t c = 0; c < cells_[i].size(); ++c) {
            engine::Text* t = cells_[i][c].get();
            if (!t) continue;
            t->text = devtools::fitted(values[c], kColumns[c] * widthPixels - 6.0f, kFont);
            t->color = row ? colourOf(*row) : kCall;
        }
    }
}

}  // namespace snipwell
