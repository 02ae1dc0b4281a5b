#pragma once
// The names of the messages the sound controller answers, for its table and every sender. The
// Turkish words are the design's names: giris (entrance), olum yukari / asagi (death up / down),
// bolum gecme (level passed).

#include <string_view>

namespace audio {

inline constexpr std::string_view PLAY_GIRIS_MUSIC_MESSAGE = "playGirisMusic";
inline constexpr std::string_view PLAY_RANDOM_MUSIC_MESSAGE = "playRandomMusic";
inline constexpr std::string_view PLAY_OLUM_YUKARI_SOUND_MESSAGE = "playOlumYukariSound";
inline constexpr std::string_view PLAY_OLUM_ASAGI_SOUND_MESSAGE = "playOlumAsagiSound";
inline constexpr std::string_view PLAY_BOLUM_GECME_SOUND_MESSAGE = "playBolumGecmeSound";
inline constexpr std::string_view PLAY_PRESS_BUTTON_SOUND_MESSAGE = "playPressButtonSound";
inline constexpr std::string_view AUDIO_BUTTON_ACTIVATE_MESSAGE = "audioButtonActivate";

}  // namespace audio
