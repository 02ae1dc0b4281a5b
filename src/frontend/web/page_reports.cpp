/*
 * Passes strings to the page as pointers into the caller's text, and the back handler as it is.
 */
#include "frontend/web/page_reports.h"

#include "frontend/web/page_calls.h"

namespace frontend::web {

void reportLanguage(const std::string& language) { stepfall_page_language(language.c_str()); }

void reportNews(const std::string& news) { stepfall_page_news(news.c_str()); }

void watchBackGesture(void (*back)()) { stepfall_page_watch_back(back); }

}  // namespace frontend::web
