// TStoredListInfoHolder: what a stored list says about itself: the number of entries
// written with it, the number of rows left out (marked not for saving) and flags about
// its data. Part of the base list part: docs/formats/base-list.md.
#pragma once

#include <cstdint>

class TVMStream;

class TStoredListInfoHolder {
public:
    // The number of entries that follow the list's header in its stream; a reader
    // reads exactly this many.
    int32_t EntryCount() const { return fEntryCount; }
    void SetEntryCount(int32_t n) { fEntryCount = n; }
    // The rows that were marked not for saving when the list was written (for
    // information; they are not in the stream).
    int32_t NotSavedCount() const { return fNotSaved; }
    void SetNotSavedCount(int32_t n) { fNotSaved = n; }
    void AddNotSaved(int32_t n = 1) { fNotSaved += n; }

    bool HasWords() const { return flag(kHasWords); }
    void SetHasWords(bool on) { set(kHasWords, on); }
    bool HasAffixes() const { return flag(kHasAffixes); }  // rows carry prefixes or suffixes
    void SetHasAffixes(bool on) { set(kHasAffixes, on); }
    bool HasDispersionData() const { return flag(kHasDispersion); }
    void SetHasDispersionData(bool on) { set(kHasDispersion, on); }
    bool NTextsChecked() const { return flag(kNTextsChecked); }  // number of texts counted
    void SetNTextsChecked(bool on) { set(kNTextsChecked, on); }
    bool Lemmatised() const { return flag(kLemmatised); }
    void SetLemmatised(bool on) { set(kLemmatised, on); }
    bool SomeDataFieldsMissing() const { return flag(kFieldsMissing); }
    void SetSomeDataFieldsMissing(bool on) { set(kFieldsMissing, on); }
    bool BasedOnClusters() const { return flag(kClusters); }
    void SetBasedOnClusters(bool on) { set(kClusters, on); }
    bool NotLemmatisedOrNTextsChecked() const { return !Lemmatised() || NTextsChecked(); }

    uint32_t Flags() const { return fFlags; }
    void Clear() { *this = TStoredListInfoHolder(); }

    // Writes the 12 bytes and remembers where the entry count went in this stream.
    void SaveToStream(TVMStream& s);
    // Throws EStreamError on a short stream or a negative count; unchanged then.
    void ReadFromStream(TVMStream& s);
    // Rewrites the entry count in place at the position SaveToStream used on the same
    // stream, then returns to where the stream was. Throws std::logic_error when this
    // holder was not written to a stream.
    void ResaveEntries(TVMStream& s) const;

private:
    static constexpr uint32_t kHasWords = 1u << 0;
    static constexpr uint32_t kHasAffixes = 1u << 1;
    static constexpr uint32_t kHasDispersion = 1u << 2;
    static constexpr uint32_t kNTextsChecked = 1u << 3;
    static constexpr uint32_t kLemmatised = 1u << 4;
    static constexpr uint32_t kFieldsMissing = 1u << 5;
    static constexpr uint32_t kClusters = 1u << 6;
    static constexpr uint32_t kKnownFlags = (1u << 7) - 1;

    bool flag(uint32_t f) const { return (fFlags & f) != 0; }
    void set(uint32_t f, bool on) { fFlags = on ? (fFlags | f) : (fFlags & ~f); }

    int32_t fEntryCount = 0;
    int32_t fNotSaved = 0;
    uint32_t fFlags = 0;
    int64_t fCountPosition = -1;
};
