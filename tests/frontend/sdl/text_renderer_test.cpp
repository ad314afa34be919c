// The window's text measures against the headless build's table of the same font: link hits in
// headless runs land where the window draws the characters.

#include "frontend/sdl/text_renderer.h"

#include <filesystem>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/base/console.h"
#include "engine/ui/text_metrics.h"

namespace {

TEST(TextMetricsInTheWindowsFont, HeadlessWidthsMatchSdlTtfWithinAPixel) {
    // Asserting here, before TTF_Init, ends the test with nothing to shut down.
    ASSERT_TRUE(std::filesystem::exists(frontend::fontFiles().front()))
        << frontend::fontFiles().front()
        << " is missing (Debian package fonts-dejavu-core, which tools/setup installs)";
    ASSERT_EQ(TTF_Init(), 0);
    engine::Console console;
    console.setEcho(false);
    {
        const frontend::TextRenderer sdl(nullptr, console);  // measuring draws nothing
        // A renderer that picked a later candidate from the list would be measured against a table
        // made for another font.
        ASSERT_EQ(sdl.fontFile(), frontend::fontFiles().front());
        const engine::TextMetrics& table = engine::builtInTextMetrics();
        // Runs of one letter add up a per-glyph error: 0.1 px over 20 glyphs is 2 px, past the
        // tolerance. The others bring kerning pairs such as AV and Yo, multi-byte UTF-8 and the
        // empty line.
        const char* samples[] = {
            "Terms of Service",
            "By tapping you agree to our Privacy Policy.",
            "iiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
            "WWWWWWWWWWWWWWWWWWWW",
            "AVATAR, Yo! Tj 1234567890 %&@#",
            "Café crème brûlée, naïve façade – “quoted” …",
            "Łódź Šťastný Ærø",
            "",
        };
        // The one-pixel tolerance does not grow with the size, so 72 is held relatively tighter
        // than 12; 36.4 covers a fractional size.
        for (float pixels : {12.0f, 24.0f, 36.0f, 48.0f, 72.0f, 36.4f}) {
            EXPECT_NEAR(table.lineHeight(pixels), sdl.lineHeight(pixels), 1.0f) << pixels << " px";
            for (const char* s : samples)
                EXPECT_NEAR(table.lineWidth(s, pixels), sdl.lineWidth(s, pixels), 1.0f)
                    << "'" << s << "' at " << pixels << " px";
        }
    }
    // The block above has already destroyed the renderer, which must not outlive SDL_ttf.
    TTF_Quit();
}

}  // namespace
