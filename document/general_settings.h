// The four general settings, each once: its item on the project file's settings line, the text
// its box holds at start-up and after New, the value a text that is not an integer gives, the
// lowest value that draws, and its label, spoken name and box in the window (caption, object
// names, places in the client area).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace pelvoran {

// Left, top, width and height in pixels of the client area.
struct ControlPlace {
    int left, top, width, height;
};

struct GeneralSetting {
    int item;                // on the settings line, after the format tag at item 0
    const char* defaultText; // ASCII, so the same in CP932 and UTF-8
    std::int32_t fallback;
    std::int32_t smallestDrawn;  // values below it draw no proper strip (a size of 0 %, a negative margin or corner)
    const char* caption;     // UTF-8: the label's text, also the box's name in messages and undo steps
    const char* spokenName;  // UTF-8: what a screen reader says for the box, its unit with it
    const char* labelName;
    ControlPlace labelPlace;
    const char* boxName;
    ControlPlace boxPlace;
};

namespace general_setting {
inline constexpr GeneralSetting margin{1, "6", 6, 0, "余白", "余白 (ピクセル)", "Label4", {16, 380, 24, 12}, "Edit3", {56, 376, 49, 20}};
inline constexpr GeneralSetting frameWidth{2, "3", 3, 0, "枠幅", "枠幅 (ピクセル)", "Label5", {16, 412, 24, 12}, "Edit4", {56, 408, 49, 20}};
inline constexpr GeneralSetting cornerPercent{3,       "25",  25, 0, "角丸四角設定", "角丸四角設定 (パーセント)", "Label13", {144, 380, 72, 12},
                                              "Edit5", {232, 376, 49, 20}};
inline constexpr GeneralSetting scalePercent{4,       "100", 100, 1, "サイズ調整", "サイズ調整 (パーセント)", "Label16", {416, 384, 58, 12},
                                             "Edit6", {432, 400, 41, 20}};
} // namespace general_setting

// In the order of their items, which is also the order of DocumentSettings::texts().
inline constexpr const GeneralSetting* kGeneralSettings[] = {&general_setting::margin, &general_setting::frameWidth,
                                                             &general_setting::cornerPercent,
                                                             &general_setting::scalePercent};
inline constexpr std::size_t kGeneralSettingCount = std::size(kGeneralSettings);
// The background colour's item follows theirs.
inline constexpr int kBackgroundColorItem = static_cast<int>(kGeneralSettingCount) + 1;

namespace detail {
constexpr bool itemsInOrder()
{
    for (std::size_t i = 0; i < kGeneralSettingCount; ++i)
        if (kGeneralSettings[i]->item != static_cast<int>(i) + 1)
            return false;
    return true;
}
static_assert(itemsInOrder(), "the table lists the settings in the order of their items");
} // namespace detail

} // namespace pelvoran
