#pragma once
// The browser glue the web front end calls, written in JavaScript in stepfall_web.js (linked with
// --js-library). Texts are UTF-8; a source id travels as a double, exact far beyond any run's count.

extern "C" {

// The CSS font-family list every text is drawn with.
void stepfall_text_families(const char* css);
int stepfall_text_measure(const char* utf8, int pixelSize);
void stepfall_text_metrics(int pixelSize, int* ascent, int* descent);
void stepfall_text_fill(const char* utf8Lines, const int* lefts, const int* baselines, int rightToLeft, int pixelSize,
                        int width, int height, unsigned char* coverage);

// 0: Ogg Vorbis, 1: MP3.
int stepfall_audio_extension();
void stepfall_audio_resume();
void stepfall_audio_pause(int paused);
// path: a file of the preloaded data, or null and url: an address on the site.
void stepfall_audio_fetch(const char* name, const char* path, const char* url);
void stepfall_audio_play(double id, const char* name, const char* url, double seconds, int loop, int mute);
void stepfall_audio_stop(double id);
void stepfall_audio_mute(double id, int mute);

void stepfall_saved_mount(const char* folder, void (*ready)(int kept));
void stepfall_saved_sync();

void stepfall_page_watch_visibility(void (*changed)(int hidden));
// A string the caller frees.
char* stepfall_page_languages();
void stepfall_page_open_link(const char* url);
void stepfall_page_language(const char* language);
// A JSON object of the frame's news (frontend/web/page_reports.h).
void stepfall_page_news(const char* news);
void stepfall_page_watch_back(void (*back)());
// Offers window.stepfall.status(), which calls `read` for the game's state as a JSON text that
// stays valid until the next call.
void stepfall_page_offer_status(const char* (*read)());

// Calls back changed(reduced) with the page's prefers-reduced-motion now and at each change.
void stepfall_page_watch_reduced_motion(void (*changed)(int reduced));
// A frame was drawn at that density (window.stepfall.status() reports the count and the density).
void stepfall_page_frame_drawn(double density);
// Offers window.stepfall.keepDrawing(on): every frame drawn while on (for the frame benchmark).
void stepfall_page_offer_keep_drawing(void (*keep)(int on));
// Shows the words over the canvas while its picture is lost; after a while without it, the
// message with a reload control instead. Null texts: the picture is back, the words go.
void stepfall_page_picture_lost(const char* restoring, const char* lost, const char* reload);
}
