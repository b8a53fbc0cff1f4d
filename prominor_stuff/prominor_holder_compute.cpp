// T_WholeProminorHolder::ComputeKWs: the computation run on this holder's key-word
// list, and the word-list reader it uses by default (word-list holders).
#include <time.h>

#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>

#include "platform/runtime/signatures.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "prominor_stuff/prominor_holder.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace {
using Kw_compute_run::IKWWordListReader;

// CPU time used so far by the calling thread, in seconds, so work done on other threads does not
// show. One reading means little; the caller subtracts two. A tv_sec of 2 with a tv_nsec of
// 500000000 gives 2.5.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
using Kw_compute_run::TKWReadWordList;

// A word-list holder that read a word list, as the comparison sees it. Owns the holder.
class TWordlistHolderSource : public Kw_compare::IKWWordListSource {
public:
    explicit TWordlistHolderSource(std::unique_ptr<T_WholeWordlistHolder> h)
        : fHolder(std::move(h)) {}
    TVMWordList* WordList() override { return fHolder->GetWordList(kListTypeWordlist); }
    TVMStatsList* StatsList() override { return fHolder->StatsList(); }
    // Ownership of the list passes to the caller, while the holder itself stays alive in this
    // object.
    std::unique_ptr<TVMStatsList> GiveUpStatsList() override { return fHolder->DetachStatsList(); }
    std::unique_ptr<TVMWordList> GiveUpWordList() override {
        return fHolder->DetachWordList(kListTypeWordlist);
    }

private:
    std::unique_ptr<T_WholeWordlistHolder> fHolder;
};

// The default word-list reader. Each read fills a new holder and hands it to the output record
// only after the read succeeded, so a failed read leaves that record as it was.
class TWordlistHolderReader : public IKWWordListReader {
public:
    explicit TWordlistHolderReader(T_WholeProminorHolder& owner) : fOwner(owner) {}

    bool ReadWordListFile(const std::u16string& name, TKWReadWordList& out) override {
        std::unique_ptr<T_WholeWordlistHolder> h = newHolder();
        if (!h->ReadWholeFromFile(name, kToolWordlist).read_ok) return false;
        take(std::move(h), out);
        return true;
    }

    bool ReadWordListStream(const TCheckSignature& header, TVMStream& rest,
                            TKWReadWordList& out) override {
        std::unique_ptr<T_WholeWordlistHolder> h = newHolder();
        // The caller has already consumed the header from the stream, so the holder is given it
        // here before it reads what follows.
        h->SetCheck(header);
        if (!h->ReadWholeFromStream(rest)) return false;
        take(std::move(h), out);
        return true;
    }

    // The file begins with the signature of one of the suite's tools.
    bool IsSuiteToolFile(const std::u16string& name) override {
        // A file that cannot be opened, or is too short to hold the four signature bytes, counts
        // as not being a suite file rather than as an error.
        try {
            TVMFileStream f(U16ToUtf8(name), TFileMode::Read);
            return My_types::ToolOfSignature(f.ReadInt32()) >= 0;
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    std::unique_ptr<T_WholeWordlistHolder> newHolder() {
        return std::make_unique<T_WholeWordlistHolder>(fOwner.OnGetCentreOfMainForm(), nullptr,
                                                       fOwner.TextTagHandler,
                                                       fOwner.TextTranslateTagHandler);
    }
    static void take(std::unique_ptr<T_WholeWordlistHolder> h, TKWReadWordList& out) {
        // The settings and the locale must be taken before the move in the last step: after it h
        // is empty and the source object owns the holder.
        out.text_settings = h->TextSettings();
        out.lcid = static_cast<int32_t>(h->GetLCID());
        out.source = std::make_unique<TWordlistHolderSource>(std::move(h));
    }

    // A plain reference, so the reader must not outlive the key-words holder that made it.
    T_WholeProminorHolder& fOwner;
};
}  // namespace

std::unique_ptr<IKWWordListReader> T_WholeProminorHolder::NewWordlistHolderReader() {
    return std::make_unique<TWordlistHolderReader>(*this);
}

Kw_compute_run::TVMComputeResultRec T_WholeProminorHolder::ComputeKWs(
    const std::vector<std::u16string>& fnames, const std::u16string& ref_corpus_name,
    const std::u16string& batch_filename, Kw_compute_run::TBatchMode ABatchMode,
    Kw_compute_run::TKWHandlingAmount Ahandle_amount, uint8_t AListType,
    bool can_warn_about_consistency) {
    // Calling this without a key-word list is a programming error, so it throws instead of
    // returning a result record.
    if (!fKWList) throw std::logic_error("ComputeKWs: the key-words holder has no key-word list");
    // Keeps the default reader alive until the function returns. It stays empty when
    // WordListReader is set, because that reader is not owned here.
    std::unique_ptr<IKWWordListReader> own;
    IKWWordListReader* reader = WordListReader;
    if (!reader) {
        own = NewWordlistHolderReader();
        reader = own.get();
    }
    MainFile.list_type = kListTypeKeyWords;
    // The run may give the key-word list the statistics list of a text: it is linked to
    // this holder and registered in place of the one it replaced, whatever happens.
    struct TAfterRun {
        T_WholeProminorHolder& h;
        // Being a destructor, this also runs when the computation throws. The object is declared
        // before the run, so it is destroyed after it and registers the lists as the run finally
        // left them.
        ~TAfterRun() { h.syncRegisteredLists(); }
    } afterRun{*this};
    Kw_compute_run::TKWComputeRun run(*this, *fKWList, *reader);
    // Times the plot computation on two clocks: wall time, and the CPU time of this thread. Both
    // values are stored whether ComputePlots returns true or false, but an exception from it
    // leaves the earlier CPU and wall figures in place.
    run.compute_plots = [this](TVelmorianholder*, uint8_t) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuSeconds();
        const bool ok = ComputePlots();
        LastPlotCpuSeconds = threadCpuSeconds() - c0;
        LastPlotSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return ok;
    };
    // Empties what is derived from the plots along with the plots themselves, since links and
    // clusters of a discarded plot would be stale. The links flag goes to 0 in the same step to
    // agree with the emptied lists; the plots flag is not touched here.
    run.forget_plots = [this] {
        LastPlotSeconds = 0;
        LastPlotCpuSeconds = 0;
        fPlots->ClearButNotGridHeadings();
        fPlots->Overall_PlotEntry->ClearData();
        fKWLinks->ClearButNotGridHeadings();
        fClusterList->ClearButNotGridHeadings();
        fKWList->KWSettings.links_computed = 0;
    };
    run.compute_only = ComputeOnly;
    const Kw_compute_run::TVMComputeResultRec result =
        run.ComputeKWs(fnames, ref_corpus_name, batch_filename, ABatchMode, Ahandle_amount,
                       AListType, can_warn_about_consistency);
    // The run is a local object, so what the holder needs from it is copied before returning. If
    // the computation throws, these members keep the values of the previous run.
    ref_corpus_and_KW_mismatch = run.ref_corpus_and_KW_mismatch();
    last_pass.considered = run.RunState().considered;
    last_pass.below_threshold = run.RunState().below_threshold;
    return result;
}
