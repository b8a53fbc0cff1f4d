// TQuindleBufferProcessor: the context, exclusion and tag-context tests of a captured
// line. The window engines search a copy of the line cut to the span, never the
// source buffer.
#include <algorithm>
#include <string>

#include "concordance/quindle_buffer_processor.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/char_kinds.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

namespace {
// The word nearest the node from position `from` towards `to` (inclusive) that the
// line holds; -1 when none.
int32_t nearestHeldPosition(const TQuindleEntryRec& r, int32_t from, int32_t to) {
    // The step runs towards `to`, so empty far positions are skipped: from 46 to 50, with words
    // held from 48 on, gives 48.
    const int32_t step = to >= from ? 1 : -1;
    for (int32_t p = from;; p += step) {
        if (SortInfoAtSpanPosition(r, p).coll_length > 0) return p;
        if (p == to) return -1;
    }
}

// A search word's own context words, '/'-separated.
TContextWordItems ownContextWords(const TSearchWordRec& sw) {
    TContextWordItems items;
    items.AddedSearchWords(sw.own_context_words, sw.case_sensitive);
    items.SetRequireAll(sw.own_require_all);
    return items;
}

const char* yesNo(bool b) { return b ? "Yes" : "No"; }
}  // namespace

// Translates a span of word positions into a piece of conc_line with matching kinds. The span
// shrinks to the nearest barrier on either side of the node, then to the positions the line has,
// then to ones that hold a word. Empty text in the result means no window could be cut; a cut one
// has at least its added blank, so callers can test text.empty().
TQuindleBufferProcessor::TContextWindow TQuindleBufferProcessor::CutContextWindow(
    const TQuindleEntryRec& r, int32_t left, int32_t right) const {
    TContextWindow w;
    left = std::clamp(left, 0, kNodePosition);
    right = std::clamp(right, kNodePosition, kSpanPositions - 1);
    const uint8_t stopAt = fHolder->fConcSettings.Get<uint8_t>(Conc_settings::kContextStopAt);
    if (stopAt > 0) {
        // A left position's barrier is the gap towards the node.
        for (int32_t p = kNodePosition - 1; p >= left; --p) {
            // With a stop level of 2 and a barrier of 3 at position 48, left becomes 49, because
            // the gap lies between the two.
            if (SortInfoAtSpanPosition(r, p).barrier >= stopAt) {
                left = p + 1;
                break;
            }
        }
        // A right position's barrier (the node's included) is the gap after it.
        for (int32_t p = kNodePosition; p < right; ++p) {
            // Here the word carrying the barrier stays in: a barrier at 52 gives right = 52, and
            // one at the node leaves no right context.
            if (SortInfoAtSpanPosition(r, p).barrier >= stopAt) {
                right = p;
                break;
            }
        }
    }
    left = std::max(left, LeftmostSpanPosition(r));
    right = std::min(right, RightmostSpanPosition(r));
    const int32_t first = nearestHeldPosition(r, left, kNodePosition);
    const int32_t last = nearestHeldPosition(r, right, kNodePosition);
    if (first < 0 || last < 0) return w;
    const int32_t size = static_cast<int32_t>(r.conc_line.size());
    const TSortInfoRec a = SortInfoAtSpanPosition(r, first);
    const TSortInfoRec b = SortInfoAtSpanPosition(r, last);
    // start_position counts from the midpoint. With midpoint 100, a first word at -12 and a last
    // word at 9 of length 5, the window runs from 100 - 12 - 2 = 86 up to but not including 114,
    // and node_start becomes 14. The clamps keep the range valid for substr.
    const int32_t from = std::clamp(r.midpoint + a.start_position - 2, 0, size);
    int32_t to = std::clamp(r.midpoint + b.start_position + b.coll_length, from, size);
    // A word holding tag characters is longer in the line than its length says.
    const std::vector<uint16_t>& kinds = fCapture.LineKinds();
    while (to < size && static_cast<size_t>(to) < kinds.size() &&
           Char_kinds::IsTagOrMarker(kinds[static_cast<size_t>(to)]) &&
           !Char_kinds::IsMarker(kinds[static_cast<size_t>(to)]))
        ++to;
    w.from = from;
    w.left = first;
    w.right = last;
    w.text = r.conc_line.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)) + u" ";
    // Filling with blanks first gives the added last space, and units beyond the captured kinds, a
    // defined kind, and keeps kinds as long as text.
    w.kinds.assign(w.text.size(), Char_kinds::kSpace | Char_kinds::kBlank);
    for (int32_t i = from; i < to && static_cast<size_t>(i) < kinds.size(); ++i)
        w.kinds[static_cast<size_t>(i - from)] = kinds[static_cast<size_t>(i)];
    w.node_start = std::clamp<int32_t>(r.midpoint - from, 0, to - from);
    const int32_t nodeLength = std::max(1, r.hit_characters - std::max(0, fLastHitSpaces));
    w.node_length = std::clamp(nodeLength, 0, to - from - w.node_start);
    return w;
}

// The engine gets pointers into w or fWindowBytes, so the caller must keep w alive and unchanged
// until its last search. Both engines share fWindowBytes, so one test must finish before the next
// window is prepared.
void TQuindleBufferProcessor::prepareWindow(TAdditionalSearchAndDoEngine& engine,
                                            const TContextWindow& w, bool markupAsText,
                                            TSearchAndDoEngine::TFoundEvent onFound) {
    TSearchWindowRec rec;
    engine.SetTextKind(fList->GetTextFormat() == kTextFormatUnicode ? 4 : 1);
    if (engine.TextKind() == 4) {
        rec.text = w.text.data();
    } else {
        // 8-bit lines keep one byte a unit; the engine reads them until the next window.
        fWindowBytes.clear();
        for (char16_t c : w.text) fWindowBytes.push_back(static_cast<char>(c & 0xFF));
        rec.text = fWindowBytes.data();
    }
    rec.characters = static_cast<int32_t>(w.text.size());
    // Markup matched as text: the kinds come from the characters, tags as punctuation.
    rec.kinds = markupAsText ? nullptr : w.kinds.data();
    rec.node_start = w.node_start;
    rec.node_length = w.node_length;
    rec.left_words = kNodePosition - w.left;
    rec.right_words = w.right - kNodePosition;
    rec.stop_at_level = fHolder->fConcSettings.Get<uint8_t>(Conc_settings::kContextStopAt);
    rec.skip_punctuation = fSkipPunctuation;
    engine.PrepareWindow(rec, std::move(onFound));
}

// Exclusion goes first, and a line it rejects is not tried for context words. A search word's own
// context words turn the context test on even when the general setting is off. With neither test
// active the line passes.
bool TQuindleBufferProcessor::PassesContextAndExclusionTests(TQuindleEntryRec& r,
                                                             const TSearchWordRec& sw) {
    const TConcSettingsBytes& s = fHolder->fConcSettings;
    const bool exclusion = s.Get<uint8_t>(Conc_settings::kExclusionWordsOn) != 0 &&
                           fExclusionWordItems && fExclusionWordItems->Count() > 0 &&
                           fExclusionEngine;
    const bool context = sw.HasOwnContextWords() ||
                         (s.Get<uint8_t>(Conc_settings::kContextWordsOn) != 0 &&
                          fContextWordItems && fContextWordItems->Count() > 0 && fContextEngine);
    if (Vm_log::global_keeping_log)
        Vm_log::AddToLog(Vm_format::Format("context %s %s", yesNo(exclusion), yesNo(context)));
    if (exclusion && !passesExclusionTest(r)) return false;
    if (context && !passesContextTest(r, sw)) return false;
    return true;
}

bool TQuindleBufferProcessor::passesExclusionTest(const TQuindleEntryRec& r) {
    const TContextWindow w = CutContextWindow(r, context_spans.left, context_spans.right);
    // No window means no word that could exclude the line, so it passes; passesContextTest answers
    // the same case with false.
    if (w.text.empty()) return true;
    fExclusionWordFound = false;
    prepareWindow(*fExclusionEngine, w, fExclusionWordItems->AnyContainsTag(),
                  [this](TSearchAndDoEngine& e, const TSearchFound_Rec& f) {
                      return DoExclusionWordFound(e, f);
                  });
    for (int32_t i = 0; i < fExclusionWordItems->Count() && !fExclusionWordFound; ++i) {
        fExclusionEngine->ClearChunkStats();
        fExclusionEngine->SearchAndDo(fExclusionWordItems->Get(i));
    }
    return !fExclusionWordFound;
}

bool TQuindleBufferProcessor::passesContextTest(TQuindleEntryRec& r, const TSearchWordRec& sw) {
    // The global is set to 0 for the searches. Both returns below put the saved value back, and a
    // new return must do so too.
    const int32_t lowestJump = Search_engines::global_lowest_jump;
    Search_engines::global_lowest_jump = 0;
    int32_t left = context_spans.left;
    int32_t right = context_spans.right;
    TContextWordItems own;
    std::unique_ptr<TAdditionalSearchAndDoEngine> ownEngine;
    const TBaseSearchItems* items = fContextWordItems;
    TAdditionalSearchAndDoEngine* engine = fContextEngine.get();
    if (sw.HasOwnContextWords()) {
        const Search_engines::TSpanPositions spans =
            Search_engines::SpanPositionsOfWords(sw.own_context_left, sw.own_context_right);
        // Own spans can widen the general span but not narrow it: 45 to 55 with own spans of 48 to
        // 60 gives 45 to 60.
        left = std::min<int32_t>(left, spans.left);
        right = std::max<int32_t>(right, spans.right);
        own = ownContextWords(sw);
        items = &own;
        // The caller does not check fContextEngine when a word has its own context words, so they
        // get an engine here. It and the list are declared outside this block because engine and
        // items point at them until the end.
        ownEngine = std::make_unique<TAdditionalSearchAndDoEngine>(fSearchAndDoEngine->LCID());
        engine = ownEngine.get();
    }
    Vm_log::AddToLog(
        Vm_format::Format("context %dL %dR", kNodePosition - left, right - kNodePosition));
    fAContextWordFound = false;
    fEnoughContextWordsFound = false;
    fContextWordDetails.clear();
    const TContextWindow w = CutContextWindow(r, left, right);
    if (w.text.empty()) {
        Search_engines::global_lowest_jump = lowestJump;
        return false;
    }
    fRequiring_all_context_words = items->RequireAll();
    // A gap of g words: the context word must be the word at span position 50 + g.
    const int32_t gap = fHolder->fConcSettings.Get<int32_t>(Conc_settings::kExactGap);
    const bool exact = items->ExactPosition() && gap != 0;
    engine->SetExactGap(exact ? gap : 0);
    fRequiringExactPosition = false;
    if (exact && kNodePosition + gap >= 0 && kNodePosition + gap < kSpanPositions) {
        const TSortInfoRec at = SortInfoAtSpanPosition(r, kNodePosition + gap);
        if (at.coll_length > 0) {
            fRequiringExactPosition = true;
            // Turns the word's start into an index in the window, so the window must be cut first:
            // midpoint 100, start -5 and from 86 give 9, and DoContextWordFound then accepts hits
            // at 8 to 10.
            fRequiredPosition = r.midpoint + at.start_position - w.from;
        }
    }
    prepareWindow(*engine, w, items->AnyContainsTag(),
                  [this](TSearchAndDoEngine& e, const TSearchFound_Rec& f) {
                      return DoContextWordFound(e, f);
                  });
    // When one word will do, its first accepted hit sets fEnoughContextWordsFound and the
    // remaining words are not searched. When all are required, a word without a hit ends the loop:
    // with three words and the second missing it breaks at i = 1, the flag stays false and the
    // line fails.
    for (int32_t i = 0; i < items->Count(); ++i) {
        fAContextWordFound = false;
        if (!fEnoughContextWordsFound) {
            engine->ClearChunkStats();
            engine->SearchAndDo(items->Get(i));
        }
        if (fRequiring_all_context_words && !fAContextWordFound) break;
        if (fRequiring_all_context_words && i == items->Count() - 1)
            fEnoughContextWordsFound = true;
    }
    const bool passes = fEnoughContextWordsFound;
    Vm_log::AddToLog(std::string(passes ? "*** FOUND in " : "not found in ") + U16ToUtf8(w.text));
    if (passes) RecordContextWordPositions(r, w);
    fContextWordDetails.clear();
    Search_engines::global_lowest_jump = lowestJump;
    return passes;
}

// Collects hits for RecordContextWordPositions. In require-all mode the engine is not told to
// stop, so further hits of the same word can be collected too. A hit away from the exact position
// changes no flag and is not recorded.
bool TQuindleBufferProcessor::DoContextWordFound(TSearchAndDoEngine& Sender,
                                                 const TSearchFound_Rec& SearchFound) {
    if (fRequiringExactPosition && std::abs(SearchFound.kind_index - fRequiredPosition) > 1)
        return false;
    fAContextWordFound = true;
    if (!fRequiring_all_context_words) {
        Sender.SetFoundEnough();
        fEnoughContextWordsFound = true;
    }
    fContextWordDetails.push_back(SearchFound);
    return true;
}

bool TQuindleBufferProcessor::DoTagContextWordFound(TSearchAndDoEngine& Sender,
                                                    const TSearchFound_Rec&) {
    Sender.SetFoundEnough();
    fTagContextWordFound = true;
    return true;
}

bool TQuindleBufferProcessor::DoExclusionWordFound(TSearchAndDoEngine& Sender,
                                                   const TSearchFound_Rec&) {
    Sender.SetFoundEnough();
    fExclusionWordFound = true;
    return true;
}

void TQuindleBufferProcessor::RecordContextWordPositions(TQuindleEntryRec& r,
                                                         const TContextWindow& w) {
    (void)w;
    if (!r.other_context_words) r.other_context_words = std::make_unique<TSortInfoRecList>();
    const std::array<TSortInfoRec, kSpanPositions>& sorts = fCapture.SortInfo();
    bool first = true;
    for (const TSearchFound_Rec& f : fContextWordDetails) {
        // words_from_node is signed: -3 gives position 47. Hits outside the span are skipped, so
        // context_word_span takes the first one inside it in the order found, not the nearest.
        const int32_t position = kNodePosition + f.words_from_node;
        if (position < 0 || position >= kSpanPositions) continue;
        if (first) {
            r.context_word_span = static_cast<uint8_t>(position);
            first = false;
        }
        // The captured record of that position is kept except for its length, which becomes that
        // of the hit.
        TSortInfoRec s = sorts[static_cast<size_t>(position)];
        s.coll_length = static_cast<int16_t>(f.hit_characters);
        r.other_context_words->Add(s);
    }
    fContextWordDetails.clear();
}

// With no tag context words to look for the line passes; with some, a line that lacks a tag
// context fails. One word found is enough. The search covers the whole tag context, not a cut
// window.
bool TQuindleBufferProcessor::passesTagContextTest(const TQuindleEntryRec& r) {
    if (!fTagContextWordItems || fTagContextWordItems->Count() == 0) return true;
    if (!r.tagfile_tag_context || r.tagfile_tag_context->empty()) return false;
    TSearchAndDoEngine engine(fSearchAndDoEngine->LCID());
    engine.PrepareFirst(*r.tagfile_tag_context,
                        [this](TSearchAndDoEngine& e, const TSearchFound_Rec& f) {
                            return DoTagContextWordFound(e, f);
                        });
    fTagContextWordFound = false;
    for (int32_t i = 0; i < fTagContextWordItems->Count() && !fTagContextWordFound; ++i) {
        engine.ClearChunkStats();
        engine.SearchAndDo(fTagContextWordItems->Get(i));
    }
    return fTagContextWordFound;
}
