/* The C interface of a user filter library for word lists ("WordlistChangeWord").
 *
 * A user may name, in the local settings only, a shared library that sees every word
 * type of a word list before it becomes a row, and may keep it, drop it or change it.
 * The library exports WordlistChangeWord (required) and WordlistFilterApiVersion
 * (optional; when present it must answer WORDLIST_FILTER_API_VERSION).
 * How the program finds and calls the library: docs/wordlist-filter.md.
 *
 * Every buffer comes with its length; nothing is zero-terminated. Lengths count code
 * units: 16-bit UTF-16 units for WORDLIST_FILTER_UTF16, bytes for WORDLIST_FILTER_8BIT
 * (in the 8-bit code page of the locale). The word buffer is valid for the call only
 * and must not be written; the library writes at most out_capacity units to out.
 * Calls come from one thread, one at a time.
 */
#ifndef PROMINOR_WORDLIST_FILTER_API_H
#define PROMINOR_WORDLIST_FILTER_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define WORDLIST_FILTER_API_VERSION 1

/* char_format */
#define WORDLIST_FILTER_UTF16 (-1)
#define WORDLIST_FILTER_8BIT 0

/* Answers of WordlistChangeWord; any negative answer is a failure (the word is dropped). */
#define WORDLIST_FILTER_DROP 0    /* leave the word out of the list */
#define WORDLIST_FILTER_KEEP 1    /* keep the word as it is; out is ignored */
#define WORDLIST_FILTER_CHANGED 2 /* the word becomes the out_len units written to out */

/* word, word_len: the word type (word_len >= 1). lcid: the locale id of the list.
 * char_format: WORDLIST_FILTER_UTF16 or WORDLIST_FILTER_8BIT, for word and out alike.
 * out, out_capacity: where a changed word goes, and its room in units (>= 256).
 * out_len: the units written, set with WORDLIST_FILTER_CHANGED; a changed word of 0
 * units, or more than out_capacity, drops the word. */
typedef int32_t (*WordlistChangeWordFn)(const void* word, int32_t word_len, uint32_t lcid,
                                        int32_t char_format, void* out, int32_t out_capacity,
                                        int32_t* out_len);

/* Answers WORDLIST_FILTER_API_VERSION. */
typedef int32_t (*WordlistFilterApiVersionFn)(void);

#ifdef __cplusplus
}
#endif

#endif /* PROMINOR_WORDLIST_FILTER_API_H */
