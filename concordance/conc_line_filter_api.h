/* The C interface of a user filter library for concordance lines ("HandleConcordanceLine").
 *
 * A user may name, in the local settings only, a shared library that sees every
 * candidate concordance line and keeps or drops it. The library exports
 * HandleConcordanceLine (required) and ConcordanceFilterApiVersion (optional; when
 * present it must answer CONC_FILTER_API_VERSION).
 * How the program finds and calls the library: docs/concordance-processor.md.
 *
 * Every buffer comes with its length; the line is not zero-terminated. The buffers are
 * valid for the call only and must not be written. Calls come from one thread, one at
 * a time.
 */
#ifndef PROMINOR_CONC_LINE_FILTER_API_H
#define PROMINOR_CONC_LINE_FILTER_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CONC_FILTER_API_VERSION 1

/* char_format */
#define CONC_FILTER_UTF16 65535 /* the line is 16-bit UTF-16 units */
#define CONC_FILTER_8BIT 0      /* the line is bytes of the text's 8-bit code page */

/* Answers: 0 drops the line; any other answer keeps it. */
#define CONC_FILTER_DROP 0
#define CONC_FILTER_KEEP 1

/* line, line_len: the line's text, line_len code units (>= 1) of char_format.
 * midpoint: the hit's first unit in the line (0-based); hit_length: its units.
 * byte_position: the hit's byte position in its text.
 * holder_field: a value of the program's, passed unchanged.
 * filename: the text's full name in UTF-8, zero-terminated. */
typedef int32_t (*HandleConcordanceLineFn)(const void* line, int32_t line_len, int32_t midpoint,
                                           int32_t hit_length, int32_t byte_position,
                                           int32_t holder_field, int32_t char_format,
                                           const char* filename);

/* Answers CONC_FILTER_API_VERSION. */
typedef int32_t (*ConcordanceFilterApiVersionFn)(void);

#ifdef __cplusplus
}
#endif

#endif /* PROMINOR_CONC_LINE_FILTER_API_H */
