// Texts with inline links: the markup, and which link a point lands on, laid out on a grid of
// fixed advances (0.5 em per character, 1.2 em per line, 100 pixels per unit) where the geometry
// is the point, and in the window's proportional font where the widths are.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/pointer_event.h"
#include "engine/ui/link_markup.h"
#include "engine/ui/link_text.h"
#include "engine/ui/text_metrics.h"
#include "support/probe.h"
#include "support/test_world.h"

using testing_support::Probe;

namespace {

TEST(LinkMarkupParsing, StripsWellFormedLinksAndKeepsMalformedMarkup) {
    const struct {
        const char* markup;
        const char* visible;
        std::vector<std::tuple<std::string, size_t, size_t>> links;
    } cases[] = {
        {"plain", "plain", {}},
        {R"(Read <link="privacy">Privacy</link> and <link="terms">Terms</link>.)",
         "Read Privacy and Terms.",
         {{"privacy", 5, 12}, {"terms", 17, 22}}},
        {R"(<link="a">é!</link>x)", "é!x", {{"a", 0, 2}}},  // counted in characters, not bytes
        {R"(open <link="a">never closed)", R"(open <link="a">never closed)", {}},
        {R"(stray</link> end)", "stray</link> end", {}},
        {R"(<link="a">one <link="b">two</link>)", R"(<link="a">one two)", {{"b", 14, 17}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        const engine::LinkMarkup m = engine::parseLinkMarkup(c.markup);
        EXPECT_EQ(m.visible, c.visible);
        ASSERT_EQ(m.links.size(), c.links.size());
        for (size_t i = 0; i < c.links.size(); ++i) {
            EXPECT_EQ(m.links[i].name, std::get<0>(c.links[i]));
            EXPECT_EQ(m.links[i].begin, std::get<1>(c.links[i]));
            EXPECT_EQ(m.links[i].end, std::get<2>(c.links[i]));
        }
    }
}

class GridMetrics final : public engine::TextMetrics {
public:
    float lineWidth(std::string_view line, float pixels) const override {
        float n = 0;
        for (char c : line)
            if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++n;
        return n * 0.5f * pixels;
    }
    float lineHeight(float pixels) const override { return 1.2f * pixels; }
};

class LinkTexts : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::journal().clear();
        w.app->setTextMetrics(&grid);
        // fontSize 100: each character is 0.5 units wide, each line 1.2 units high.
        ASSERT_EQ(w.loadText(R"({"objects": [
            {"name": "Target", "components": [{"type": "Probe", "label": "t"}]},
            {"name": "Terms", "position": [2, 1], "components": [{"type": "LinkText", "fontSize": 100,
              "size": [10, 4], "alignment": "TopLeft",
              "text": "By <link=\"privacy\">tapping</link>\nyou <link=\"terms\">agree</link>",
              "linkEvents": [{"link": "terms", "onClick": [{"target": "Target", "component": "Probe",
                                                            "method": "PingString", "arg": "terms"}]}]}]}]})"),
                  "");
        terms = w.world->findByPath("Terms");
        text = terms->getComponent<engine::LinkText>();
        Probe::journal().clear();
    }
    GridMetrics grid;
    testing_support::TestWorld w{testing_support::registerProbe};
    engine::GameObject* terms = nullptr;
    engine::LinkText* text = nullptr;
};

TEST_F(LinkTexts, LinkAtFindsTheLinkUnderThePoint) {
    // The rectangle spans x in [-3, 7], y in [-1, 3]; line 1 from y 3 down to 1.8, line 2 to 0.6.
    // "By tapping": "tapping" is characters 3..9, x from -1.5 to 2.0.
    // "you agree": "agree" is characters 4..8 of the line, x from -1.0 to 1.5.
    const struct {
        const char* what;
        engine::Vec2 point;
        std::optional<std::string> link;
    } cases[] = {
        {"'By' is no link", {-2.9f, 2.5f}, std::nullopt},    {"first letter of tapping", {-1.4f, 2.5f}, "privacy"},
        {"last letter of tapping", {1.9f, 2.5f}, "privacy"}, {"past the end of line 1", {2.1f, 2.5f}, std::nullopt},
        {"agree on line 2", {0.0f, 1.0f}, "terms"},          {"'you' on line 2", {-2.0f, 1.0f}, std::nullopt},
        {"below the lines", {0.0f, 0.5f}, std::nullopt},     {"above the rectangle", {-1.4f, 3.1f}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text->linkAt(c.point), c.link);
    }
    EXPECT_EQ(text->visibleText(), "By tapping\nyou agree");
}

TEST_F(LinkTexts, LayoutFollowsAlignmentAndTheObjectsTransform) {
    text->text = R"(<link="x">ab</link>cd)";
    const struct {
        const char* what;
        engine::TextAlignment alignment;
        float rotation;
        float scale;
        engine::Vec2 onLink, offLink;
    } cases[] = {
        // Centred: "abcd" spans local x [-1, 1], y [-0.6, 0.6]; "ab" is world x [1, 2].
        {"centred", engine::TextAlignment::Center, 0, 1, {1.5f, 1.0f}, {2.5f, 1.0f}},
        // Bottom right: world x [5, 7], y [-1, 0.2]; "ab" is x [5, 6].
        {"bottom right", engine::TextAlignment::BottomRight, 0, 1, {5.5f, -0.5f}, {6.5f, -0.5f}},
        // Rotated 90 about the object: local +x points along world +y.
        {"centred, rotated", engine::TextAlignment::Center, 90, 1, {2.0f, 0.5f}, {2.0f, 1.5f}},
        // Doubled: "ab" is world x [0, 2] around the centre 2.
        {"centred, scaled 2", engine::TextAlignment::Center, 0, 2, {0.2f, 1.0f}, {3.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        text->alignment = c.alignment;
        terms->transform().setLocalEulerAngles({0, 0, c.rotation});
        terms->transform().setLocalScale({c.scale, c.scale, 1});
        EXPECT_EQ(text->linkAt(c.onLink), std::optional<std::string>("x"));
        EXPECT_EQ(text->linkAt(c.offLink), std::nullopt);
    }
}

TEST_F(LinkTexts, AClickRaisesTheSignalThenThatLinksCalls) {
    std::vector<std::string> heard;
    engine::Connection c = text->linkClicked.subscribe([&](const std::string& name) { heard.push_back(name); });
    auto clickAt = [&](engine::Vec2 p) {
        engine::PointerEvent e;
        e.world = {p.x, p.y, 0};
        text->onPointerClick(e);
    };
    clickAt({-1.4f, 2.5f});  // tapping
    clickAt({0.0f, 1.0f});   // agree
    clickAt({-2.9f, 2.5f});  // plain text
    EXPECT_EQ(heard, (std::vector<std::string>{"privacy", "terms"}));
    EXPECT_EQ(Probe::journal(), std::vector<std::string>{"t.PingString(terms)"});
}

TEST_F(LinkTexts, HitsFollowTheProportionalWidthsOfTheWindowsFont) {
    w.app->setTextMetrics(nullptr);  // the built-in table of DejaVu Sans Bold
    // At 100 px: "illicit " is 5 x 702 + 1214 + 979 + 713 = 6416 font units = 3.133 world units,
    // "WWW" 3 x 2259 = 6777 units = 3.309; on the grid they would be 4.0 and 1.5. The left edge is
    // at world x -3 and the first line spans y from 3 down to 3 - 1.164.
    text->text = R"(illicit <link="w">WWW</link>)";
    const struct {
        const char* what;
        float x;
        std::optional<std::string> link;
    } cases[] = {
        {"on 't'", -3.0f + 2.8f, std::nullopt},
        {"on the space", -3.0f + 3.1f, std::nullopt},
        {"first W", -3.0f + 3.2f, "w"},
        {"last W, past where the grid ends", -3.0f + 6.4f, "w"},
        {"past the end", -3.0f + 6.5f, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text->linkAt({c.x, 2.5f}), c.link);
    }
    EXPECT_EQ(text->linkAt({-3.0f + 3.2f, 3.0f - 1.17f}), std::nullopt);  // just below the one line

    // Centred, the line's real width places it: "illicit WWW" spans local x +-3.221.
    text->alignment = engine::TextAlignment::Center;
    EXPECT_EQ(text->linkAt({2.0f + 3.1f, 1.0f}), std::optional<std::string>("w"));
    EXPECT_EQ(text->linkAt({2.0f + 3.3f, 1.0f}), std::nullopt);
    EXPECT_EQ(text->linkAt({2.0f - 0.2f, 1.0f}), std::nullopt);  // the space, left of the centre
}

}  // namespace
