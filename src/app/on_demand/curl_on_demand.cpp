// libcurl's functions as the game calls them, passed on to libcurl.so.4 once loaded (on_demand.h).
// Hidden: the executable exports its symbols for the front-end module, but not these.
#include <cstdarg>
#include <cstddef>
#include <cstdio>

// The C library's own names stay as they are: only curl's are hidden.
#pragma GCC visibility push(hidden)
#include <curl/curl.h>
#pragma GCC visibility pop

#include "app/on_demand/on_demand.h"

#undef curl_easy_setopt
#undef curl_easy_getinfo

namespace {

constexpr const char* kCurl = "libcurl.so.4";

template <typename F>
F real(const char* name) {
    return quorvik::on_demand::function<F>(kCurl, name);
}

}  // namespace

// Each looks its function up once; without the library, calls fail as curl's own failures do.
#define QV_REAL(fn) static const auto real_fn = real<decltype(&::fn)>(#fn)

extern "C" {

CURLcode curl_global_init(long flags) {
    QV_REAL(curl_global_init);
    return real_fn ? real_fn(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    QV_REAL(curl_easy_init);
    return real_fn ? real_fn() : nullptr;
}

void curl_easy_cleanup(CURL* curl) {
    QV_REAL(curl_easy_cleanup);
    if (real_fn) real_fn(curl);
}

CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    static const auto real_fn = real<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt");
    if (!real_fn) return CURLE_FAILED_INIT;
    // The option's number says the type of its value, as curl itself reads it.
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = real_fn(curl, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = real_fn(curl, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = real_fn(curl, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = real_fn(curl, option, va_arg(args, curl_off_t));
    else
        result = real_fn(curl, option, va_arg(args, void*));
    va_end(args);
    return result;
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    static const auto real_fn = real<CURLcode (*)(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
    if (!real_fn) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);  // every query writes through one pointer
    va_end(args);
    return real_fn(curl, info, out);
}

CURLcode curl_easy_perform(CURL* curl) {
    QV_REAL(curl_easy_perform);
    return real_fn ? real_fn(curl) : CURLE_FAILED_INIT;
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    QV_REAL(curl_slist_append);
    return real_fn ? real_fn(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    QV_REAL(curl_slist_free_all);
    if (real_fn) real_fn(list);
}

const char* curl_easy_strerror(CURLcode code) {
    QV_REAL(curl_easy_strerror);
    return real_fn ? real_fn(code) : "libcurl cannot be loaded";
}

char* curl_easy_escape(CURL* curl, const char* text, int length) {
    QV_REAL(curl_easy_escape);
    return real_fn ? real_fn(curl, text, length) : nullptr;
}

void curl_free(void* p) {
    QV_REAL(curl_free);
    if (real_fn) real_fn(p);
}

CURLM* curl_multi_init() {
    QV_REAL(curl_multi_init);
    return real_fn ? real_fn() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
    QV_REAL(curl_multi_add_handle);
    return real_fn ? real_fn(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
    QV_REAL(curl_multi_remove_handle);
    return real_fn ? real_fn(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    QV_REAL(curl_multi_perform);
    return real_fn ? real_fn(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd extra[], unsigned int extra_count, int timeout_ms,
                          int* ret) {
    QV_REAL(curl_multi_poll);
    return real_fn ? real_fn(multi, extra, extra_count, timeout_ms, ret) : CURLM_INTERNAL_ERROR;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    QV_REAL(curl_multi_info_read);
    return real_fn ? real_fn(multi, left) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    QV_REAL(curl_multi_cleanup);
    return real_fn ? real_fn(multi) : CURLM_INTERNAL_ERROR;
}

}  // extern "C"
