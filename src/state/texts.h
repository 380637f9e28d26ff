// The words the gameplay screens show: panel titles, captions, the names of the powers, why an
// attempt failed, the lesson cards and the help. One table, so that a translation is one more table.
#pragma once

#include <string>
#include <string_view>

namespace texts {

/// Every text of the gameplay scene and the help panel, by what it is for.
enum class Text {
    // Panels.
    LevelComplete,
    Score,
    LevelFailed,
    Paused,
    Store,
    Settings,
    Music,
    Sound,
    Controls,
    ChooseControls,
    Joystick,
    Touch,
    DontAskAgain,
    AskFriends,
    EnterText,
    // Why an attempt failed, one line each.
    CaughtByCamera,
    CaughtByLaser,
    CaughtByPolice,
    ShotByGun,
    CrushedByPress,
    HeardByDetector,
    CaughtAnyway,
    TimesUp,
    // Captions of the display's numbers and icons.
    LevelName,  // "LEVEL {}": the mode and level, as in "LEVEL 1-4"
    Loot,
    TimeLeft,
    KeyCaption,
    Elapsed,
    Coins,
    WatchVideo,
    Powers,
    // The power buttons.
    PowerInvisible,
    PowerTime,
    PowerFreeze,
    PowerShield,
    PowerGlue,
    PowerNoise,
    // Lesson cards.
    TutWelcome,
    TutDescription,
    TutTouch,
    TutVision,
    TutCollectMoney,
    TutCollectKey,
    TutLevel2Vision,
    TutLevel2VisionTime,
    TutLevel2Laser,
    TutLevel2LaserTime,
    TutLevel3NoiseDetector,
    TutLevel3NoiseTime,
    TutLevel3Both,
    TutLevel3BothTime,
    TutLevel3Freeze,
    TutLevel3FreezeTime,
    TutLevel3Time,
    TutMode3Computer,
    // The home screen's help.
    HowToPlay,
    HelpText,
    Count
};

/// The text in the game's language (English).
std::string_view text(Text id);
/// The text as a string, for the widget kit's labels.
inline std::string str(Text id) {
    return std::string(text(id));
}
/// "LEVEL 1-4" for mode 1, level 4.
std::string level_name(int mode, int level);

}  // namespace texts
