/*
 * Turns each picture the interface names into a PictureStyle, a plain description of base shape,
 * icon, corner, shading and pose. Small constexpr helpers make the recurring looks by changing a
 * few fields of a default PictureStyle, and one switch picks a helper or adjusts a style in place.
 * Nothing is drawn or stored here, so the same picture gives the same style whenever it is asked
 * for.
 */
#include "frontend/gl/picture_library.h"

namespace frontend::gl {

namespace {

using engine::Picture;

// The corner is set to 0 because the default of 0.25 is meant for rounded shapes.
constexpr PictureStyle plainFill(float shading, bool starry) {
    PictureStyle style;
    style.base = PictureBase::Rectangle;
    style.corner = 0.0f;
    style.shading = shading;
    style.starry = starry;
    return style;
}

// With no base only the icon itself shows; the shading stays at the default 0.18.
constexpr PictureStyle figure(PictureIcon icon) {
    PictureStyle style;
    style.base = PictureBase::None;
    style.icon = icon;
    return style;
}

constexpr PictureStyle onCircle(PictureIcon icon) {
    PictureStyle style;
    style.base = PictureBase::Circle;
    style.icon = icon;
    return style;
}

// A rounded control with its symbol.
constexpr PictureStyle rounded(PictureIcon icon) {
    // The base is left at its default, RoundedRectangle, so a change to the defaults in
    // PictureStyle reshapes all these controls.
    PictureStyle style;
    style.icon = icon;
    return style;
}

// Works on its own copy, so it can wrap any other helper's result and change nothing but the
// stroke.
constexpr PictureStyle crossedOut(PictureStyle style) {
    style.crossedOut = true;
    return style;
}

// A rounded rectangle with tighter corners (0.12 against 0.25) and a flatter shading (0.12 against
// 0.18) than the default control.
constexpr PictureStyle plate() {
    PictureStyle style;
    style.corner = 0.12f;
    style.shading = 0.12f;
    return style;
}

}  // namespace

PictureStyle pictureStyle(Picture picture) {
    // There is no default case on purpose to keep: one would hide from the compiler a picture that
    // the switch leaves out.
    switch (picture) {
    case Picture::None:
        return plainFill(0.0f, false);
    // The night outside and behind the cards is starry; covers and shades stay plain.
    case Picture::NightSky:
    case Picture::IntroBackground:
    case Picture::CreditsBackground:
        return plainFill(0.25f, true);
    case Picture::AppIcon: {
        // The game's icon: the night sky on a rounded square, as launchers show their icons.
        PictureStyle style;
        style.corner = 0.4f;
        style.starry = true;
        style.shading = 0.25f;
        return style;
    }
    case Picture::Cover:
    case Picture::GameOverShade:
    case Picture::PauseShade:
        return plainFill(0.25f, false);
    case Picture::HintPanel:
    case Picture::GameOverTextPanel:
    case Picture::AudioPanel:
    case Picture::PausePanel:
    case Picture::QuitPanel:
    case Picture::IntroCard:
    case Picture::CreditsCard:
        return plate();
    case Picture::PlayButton:
        return onCircle(PictureIcon::Play);
    case Picture::GoLevelButton: {
        PictureStyle style = rounded(PictureIcon::Play);
        // A share of 1 rounds the short sides fully: on a 200 by 80 button the shorter half side
        // is 40, and so is the radius.
        style.corner = 1.0f;
        return style;
    }
    case Picture::StoreButton:
        return onCircle(PictureIcon::Bag);
    case Picture::CreditsButton:
    case Picture::LevelButton:
    case Picture::WordsButton:
        // The default look: a rounded rectangle without an icon.
        return PictureStyle{};
    case Picture::RestartButton:
        return rounded(PictureIcon::Restart);
    case Picture::UndoButton:
        return rounded(PictureIcon::Undo);
    case Picture::EditorButton:
        return rounded(PictureIcon::Pencil);
    case Picture::RedoButton:
        return rounded(PictureIcon::Redo);
    case Picture::KeepButton:
        return rounded(PictureIcon::Keep);
    case Picture::EditorCell: {
        PictureStyle style = plate();
        style.corner = 0.18f;
        return style;
    }
    case Picture::LevelsButton:
        return rounded(PictureIcon::Grid);
    case Picture::BackButton:
        return rounded(PictureIcon::Back);
    case Picture::HintButton:
        return rounded(PictureIcon::Lamp);
    case Picture::PauseButton:
        return rounded(PictureIcon::Pause);
    case Picture::AudioButton: {
        // Its speaker is an icon of its own, shown plain or crossed out as the switches stand.
        PictureStyle style;
        style.base = PictureBase::Circle;
        return style;
    }
    case Picture::AudioSwitch: {
        PictureStyle style;
        style.corner = 0.35f;
        return style;
    }
    case Picture::MusicOn:
        return figure(PictureIcon::Note);
    case Picture::MusicOff:
        // Shares its icon with the "on" picture, so the two differ by the stroke alone.
        return crossedOut(figure(PictureIcon::Note));
    case Picture::SoundOn:
        return figure(PictureIcon::Speaker);
    case Picture::SoundOff:
        return crossedOut(figure(PictureIcon::Speaker));
    case Picture::Hand:
        return figure(PictureIcon::Hand);
    case Picture::Arrow:
        return figure(PictureIcon::Arrow);
    case Picture::LevelTutorial:
        return rounded(PictureIcon::Hand);
    case Picture::LevelStar:
        // Won in the fewest steps: a star of its own shape, not only a colour on the button.
        return figure(PictureIcon::Star);
    case Picture::Moon:
        return figure(PictureIcon::Moon);
    case Picture::Stars:
        return figure(PictureIcon::Stars);
    case Picture::Logo: {
        PictureStyle style;
        style.base = PictureBase::None;
        // With neither base nor icon, the word mark is all this style asks for.
        style.wordMark = true;
        return style;
    }
    case Picture::Bear:
        return figure(PictureIcon::Bear);
    case Picture::BearEye: {
        PictureStyle style;
        style.base = PictureBase::Circle;
        return style;
    }
    case Picture::Sleeper0:
    case Picture::Sleeper1:
    case Picture::Sleeper2:
    case Picture::Sleeper3:
    case Picture::Sleeper4:
    case Picture::Sleeper5:
    case Picture::Sleeper6:
    case Picture::Sleeper7: {
        PictureStyle style = figure(PictureIcon::Sleeper);
        // The pose is the picture's distance from Sleeper0 over the last pose's index, so the
        // Sleeper values must stay consecutive and in order, and SLEEPER_POSES above 1. With 8
        // poses, Sleeper0 gives 0, Sleeper3 gives 3/7 or about 0.43, and Sleeper7 gives 1. Both
        // sides are made float first, as a whole-number division would give 0 for all but the
        // last.
        style.pose = static_cast<float>(static_cast<int>(picture) - static_cast<int>(Picture::Sleeper0)) /
                     static_cast<float>(engine::SLEEPER_POSES - 1);
        return style;
    }
    }
    // Reached only by a value that matches no case, such as a number cast to Picture; it gets the
    // default rounded look.
    return PictureStyle{};
}

}  // namespace frontend::gl
