/*
 * Keeps a row's word as a number into the database's BaseWords, so reading the word looks it up
 * there and editing it changes it there. Each row with a database owns an associates list, and
 * newAssociates sets the raw pointer in the record to the owned one. SaveToStream and
 * ReadFromStream must follow the same field order and version tests. Reading starts by zeroing the
 * row, because that creates the associates list which is then filled from the stream.
 */
#include "prominor_stuff/kwdb_entry.h"

#include <exception>

#include "platform/stream/vm_stream.h"
#include "prominor_stuff/kwdb_list.h"

namespace {
// Rows of these versions and later carry related clusters, then frequencies.
constexpr int32_t kClustersFromVersion = 11;
constexpr int32_t kFreqsFromVersion = 12;

void writeInts(TVMStream& s, const std::vector<int32_t>& v) {
    for (int32_t x : v) s.WriteInt32(x);
}

std::vector<int32_t> readInts(TVMStream& s, int32_t n) {
    // The byte count is formed in 64 bits so that a large n cannot overflow it, and it is
    // requested before the vector is allocated.
    s.Require(int64_t{n} * 4, "database row numbers");
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (int32_t& x : v) x = s.ReadInt32();
    return v;
}
}  // namespace

TKWDBEntry::TKWDBEntry(TVMBaseDataClass* AParent) : TVMBaseListObject(AParent) { newAssociates(); }

TKWDBEntry::TKWDBEntry(TVMBaseDataClass* AParent, TKWDB_entry_rec d)
    : TVMBaseListObject(AParent), fdata(std::move(d)) {
    newAssociates();
}

TKWDBEntry::~TKWDBEntry() = default;

TKWDBList* TKWDBEntry::database() const { return dynamic_cast<TKWDBList*>(fList); }

void TKWDBEntry::newAssociates() {
    // Without a database as parent both pointers end up null, and such a row can be neither saved
    // nor read, since both operations test fAssociates.
    fAssociates.reset();
    if (TKWDBList* db = database())
        fAssociates = std::make_unique<TKWDBAssociateList>(db->Patrao(), db);
    fdata.associates = fAssociates.get();
}

void TKWDBEntry::ZeroTheDataRec() {
    TVMBaseListObject::ZeroTheDataRec();
    // Overwrites the associates pointer too, so newAssociates has to follow. Pointers got earlier
    // from Associates() are dead after this.
    fdata = TKWDB_entry_rec{};
    newAssociates();
}

std::u16string TKWDBEntry::MainWordOnly() const { return std::u16string(MainWordAsPointer()); }

std::u16string_view TKWDBEntry::MainWordAsPointer() const {
    const TKWDBList* db = database();
    if (!db || !db->BaseWords.Valid(fdata.base_word_entry_number)) return {};
    // The view lasts only while this word stays unchanged in BaseWords.
    return db->BaseWords.Get(fdata.base_word_entry_number);
}

int32_t TKWDBEntry::MainWordLength() const {
    return static_cast<int32_t>(MainWordAsPointer().size());
}

std::u16string TKWDBEntry::GetAWordAsString(int32_t ARowNum, int32_t AColNum) const {
    if (AColNum == TKWDBList::kColWord) return MainWordOnly();
    return TVMBaseListObject::GetAWordAsString(ARowNum, AColNum);
}

void TKWDBEntry::SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) {
    TKWDBList* db = database();
    if (AColNum == TKWDBList::kColWord && db && db->BaseWords.Valid(fdata.base_word_entry_number)) {
        // Associates entries with the same word number show the new text as well.
        db->BaseWords.Set(fdata.base_word_entry_number, Value);
        db->MarkEdited(AColNum);
        return;
    }
    TVMBaseListObject::SetAWordAsString(ARowNum, AColNum, Value);
}

bool TKWDBEntry::SaveToStream(TVMStream& Stream) const {
    try {
        const int32_t version = fList ? fList->GetVersionNumber() : kKWDBListVersion;
        const int32_t n = fdata.n_files;
        // Checked before the first write: the vectors are written without a count of their own, so
        // n_files alone tells the reader how long they are.
        if (n < 0 || static_cast<size_t>(n) != fdata.KWDB_file_numbers_1Based.size() ||
            static_cast<size_t>(n) != fdata.KW_freqs_0Based.size())
            return false;
        Stream.WriteInt32(fdata.base_word_entry_number);
        Stream.WriteInt32(n);
        Stream.WriteInt32(fdata.overall_tokenfreq);
        writeInts(Stream, fdata.KWDB_file_numbers_1Based);
        if (version >= kClustersFromVersion) fdata.related_clusters.SaveToStream(Stream);
        if (version >= kFreqsFromVersion && n > 0) writeInts(Stream, fdata.KW_freqs_0Based);
        return fAssociates && fAssociates->SaveToStream(Stream);
    } catch (const std::exception&) {
        return false;
    }
}

bool TKWDBEntry::ReadFromStream(TVMStream& Stream) {
    ZeroTheDataRec();
    try {
        TKWDBList* db = database();
        const int32_t version = fList ? fList->GetVersionNumber() : kKWDBListVersion;
        TKWDB_entry_rec d;
        d.base_word_entry_number = Stream.ReadInt32();
        d.n_files = Stream.ReadCount(4);
        d.overall_tokenfreq = Stream.ReadInt32();
        d.KWDB_file_numbers_1Based = readInts(Stream, d.n_files);
        if (version >= kClustersFromVersion) {
            if (!d.related_clusters.ReadFromStream(Stream)) return false;
        }
        if (version >= kFreqsFromVersion && d.n_files > 0) {
            d.KW_freqs_0Based = readInts(Stream, d.n_files);
        } else {
            // Zeros keep the frequencies as long as the texts, which SaveToStream requires.
            d.KW_freqs_0Based.assign(static_cast<size_t>(d.n_files), 0);
        }
        if (!fAssociates || !fAssociates->ReadFromStream(Stream)) return false;
        // Added after the last read that can fail, so a rejected row leaves the total alone.
        if (db) db->fSettings.related_clusters_total += d.related_clusters.Count();
        d.associates = fAssociates.get();
        fdata = std::move(d);
        return true;
    } catch (const std::exception&) {
        ZeroTheDataRec();
        return false;
    }
}
