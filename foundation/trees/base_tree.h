// TBase_Tree: the gathering tree. Records met in running text are collected under a
// comparison of the tree's user, hooks run when a record is added, matched, visited or
// deleted, and in-order walks turn the tree into result lists. The tree stays balanced
// (AVL), so sorted input such as a glossary is as fast as shuffled input and a walk can
// never run out of stack. Design notes: docs/trees.md.
//
// Ownership: the tree owns its nodes (kept in a pool of its own); the records belong to
// the tree's user, who usually releases them in the deletion hook. A node's record is
// `this_`; a visit may take a record over by setting `this_` to nullptr, and the
// deletion hook then is not called for that node (a tree left so is fit only for Clear).
//
// Seeds: records added with Add_Seed spread the keys of an empty tree. A seed is unique
// under the tree's comparison, is never handed to a visit, a match hook, WhereIs or a
// built array, and a real record equal to a seed takes the seed's place as a new record.
//
// Node pointers handed out (hooks, WhereIs, Add_OnePtr) stay valid until Clear or the
// tree's end. A hook or visit must not add to or clear the tree that called it (this
// throws std::logic_error).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBase_Tree;

// One node: the caller's record and the links (child indexes with the balance and the
// seed mark packed in; only the tree reads them).
struct anything {
    void* this_ = nullptr;

    template <typename T>
    T* As() const {
        return static_cast<T*>(this_);
    }
    // Takes over a record that was handed in with unique_ptr::release (the deletion hook of
    // such a tree is `node->Take<T>();`); the node is left without a record.
    template <typename T>
    std::unique_ptr<T> Take() {
        std::unique_ptr<T> owned(static_cast<T*>(this_));
        this_ = nullptr;
        return owned;
    }

private:
    friend class TBase_Tree;
    uint32_t left_ = 1u << 30;  // left child in bits 0-29, balance + 1 in bits 30-31
    uint32_t right_ = 0;        // right child in bits 0-29, seed mark in bit 31
};
static_assert(sizeof(anything) == 16, "nodes stay compact");

using TTreeArrayOfPointer = std::vector<void*>;
// A hook or visit; it gets the node (its record is node->this_).
using TTreeNodeProc = std::function<void(anything*)>;
// A visit of an array element itself.
using TTreeRecordProc = std::function<void(void*&)>;
// Says whether a record is left out of the built array; index is the position the record
// would take in it.
using TTreeFilterFunct = std::function<bool(void* record, int32_t index)>;
// Negative, 0 or positive as record a sorts before, with or after record b.
using TTreeCompareFunct = int32_t (*)(void* object, const void* a, const void* b);

struct TCompareFunctOfObject {
    TTreeCompareFunct funct = nullptr;
    void* object = nullptr;
    int32_t operator()(const void* a, const void* b) const { return funct(object, a, b); }
};

class TBase_Tree {
public:
    // Number of seeds a tree's Seed_Tree adds (indexes 0 to 18).
    static constexpr int32_t kSeedCount = 19;

    // REQUIRES: compare is given (a tree without a comparison throws std::invalid_argument).
    TBase_Tree(TTreeCompareFunct compare, void* compareObject);
    // Runs the deletion hook that is installed then. The derived part of a tree is gone by
    // that time, so a derived tree whose Do_Deleting (or a hook of its own) releases
    // records calls FreeNodes() in its destructor. Never throws.
    virtual ~TBase_Tree();
    TBase_Tree(const TBase_Tree&) = delete;
    TBase_Tree& operator=(const TBase_Tree&) = delete;

    // Virtual operations, in slot order.
    // Once per tree: ReplaceWithUnicode on every node (seeds too), then TreeInUnicode
    // on, then the nodes are put back in order under the comparison now in force.
    virtual void ConvertToUnicode();
    // Turning it on for a tree that holds 8-bit nodes converts them first. A tree that
    // holds nodes stays Unicode; an empty tree takes either mode.
    virtual void SetTreeInUnicode(bool value);
    virtual int32_t ApproxCompare(const void* a, const void* b);
    virtual bool IsASeed(anything* node);
    virtual void ReplaceWithUnicode(anything* node);
    virtual void Do_Found_Match(anything* node);
    // Runs before the node is linked; it may replace node->this_ (say, a probe record on
    // the caller's stack by a lasting copy): the node keeps what it holds afterwards.
    virtual void Do_Added_One(anything* node);
    virtual void Do_In_Order(anything* node);
    virtual void Do_Deleting(anything* node);

    bool TreeInUnicode() const { return fTreeInUnicode; }
    bool TreeModified() const { return fTreeModified; }
    // Nodes in the tree, seeds included.
    int32_t Count() const { return counter; }
    int32_t SeedCount() const { return fSeeds; }
    // Nodes stepped over by the current or last walk (for progress: Going() of Count()).
    int32_t Going() const { return going; }

    // True when new_one was added (Do_Added_One ran; the node keeps new_one or what the
    // hook left in it), also when it took the place of an equal seed; false when a record
    // with an equal key was there (Do_Found_Match ran on it; the caller keeps new_one).
    bool Add_One(void* new_one);
    // The same, starting from nearest_find when the last WhereIs left it and new_one
    // belongs below it; from the root otherwise.
    bool Add_One_To_Nearest(void* new_one);
    // The same from the root; the new node, or nullptr on a match.
    anything* Add_OnePtr(void* new_one);
    // Adds a seed. The tree takes the record: one equal to a node already there is
    // released at once through the deletion hook and false is returned.
    bool Add_Seed(void* seed);

    // The node with an equal key (never a seed) or nullptr; remembers the last node
    // visited in nearest_find.
    anything* WhereIs(const void* new_one);
    // The same search with ApproxCompare.
    anything* WhereIsApproxMatch(const void* new_one);

    // In-order walks of the records (seeds left out).
    void Traverse(const TTreeNodeProc& DoInOrder);
    void Traverse();  // with fDoInOrderFunct
    // Fills fBuiltPtrArray in key order with the records the filter keeps that are no
    // seeds (neither added by Add_Seed nor named by IsASeed); the filter is stored in
    // fFilterItOut. With a visit given, stores it in fDoInOrderFunct and walks
    // the array with it. Returns built_len.
    int32_t BuildPtrArray(TTreeNodeProc DoInOrderAfterwards = {},
                          TTreeFilterFunct FilterOutCriterion = {});
    void SortBuiltArray();
    void SortBuiltArray(TTreeCompareFunct compare, void* object);
    // fDoInOrderFunct on each non-null element, handed as a node; a record the visit
    // takes over (this_ set to nullptr) leaves nullptr in the array.
    void TraverseArray(TTreeArrayOfPointer& arr);
    // The visit on every element itself, null ones too.
    void TraverseArray(TTreeArrayOfPointer& arr, const TTreeRecordProc& visit);
    // All records in key order into fReorderPtrArray, sorted by the new comparison, then
    // walked with the new visit.
    void TraverseReordering(const TTreeNodeProc& NewDoInOrder, TTreeCompareFunct compare,
                            void* object);
    // REQUIRES: &Another != this.
    void CopyFrom(TBase_Tree& Another, const TTreeNodeProc& AnothersDoInOrder, bool ClearSelf,
                  bool ClearAnother);
    // Deletion hook on every node that holds a record, in key order; then empty. When a
    // hook throws, the rest are still deleted and the first exception is rethrown.
    void Clear();
    // Clear for destructors: hook failures are swallowed. Never throws.
    void FreeNodes() noexcept;

    // The seed keys: one character and "_£". GetASeedA is in the system's 8-bit code page.
    // REQUIRES: 0 <= index < kSeedCount (else std::out_of_range).
    static std::string GetASeedA(int32_t index);
    static std::u16string GetASeedW(int32_t index, uint32_t fLCID);
    static void Do_Nowt(anything*) {}
    // The pointer-array quicksort (middle pivot) the built and reorder arrays use.
    static void SortPointers(TTreeArrayOfPointer& arr, TTreeCompareFunct compare, void* object);

    TTreeArrayOfPointer fBuiltPtrArray;
    TTreeArrayOfPointer fReorderPtrArray;
    int32_t built_len = 0;
    TTreeFilterFunct fFilterItOut;
    // Set by the constructor to the tree's own virtual operations; callers may replace them.
    TTreeNodeProc fDoFoundMatchFunct;
    TTreeNodeProc fDoInOrderFunct;
    TTreeNodeProc fDoAddedOneFunct;
    TTreeNodeProc fDoDeletingFunct;

protected:
    // For a derived tree that installs its comparison (say, after a change of mode).
    void InstallCompare(TTreeCompareFunct compare, void* object);

    TCompareFunctOfObject fCompareFunctOfObject;
    bool fTreeInUnicode = false;
    bool fTreeModified = false;
    bool already_converted_to_Unicode = false;
    int32_t counter = 0;
    int32_t going = 0;

private:
    static constexpr int kMaxDepth = 64;  // an AVL tree of 2^30 nodes is below 45 deep
    static constexpr uint32_t kChunkBits = 12;
    struct TPathStep {
        uint32_t node;
        uint32_t dir;  // 0 went left, 1 went right
    };
    class TBusyGuard;

    // Links (defined in base_tree.cpp).
    static uint32_t leftOf(const anything& n);
    static uint32_t rightOf(const anything& n);
    static void setLeft(anything& n, uint32_t c);
    static void setRight(anything& n, uint32_t c);
    static int balanceOf(const anything& n);
    static void setBalance(anything& n, int b);
    static bool seedMark(const anything& n);
    static void setSeedMark(anything& n, bool on);
    static uint32_t childOf(const anything& n, uint32_t dir);
    static void setChild(anything& n, uint32_t dir, uint32_t c);

    anything& node(uint32_t i) const {
        return fChunks[i >> kChunkBits][i & ((1u << kChunkBits) - 1)];
    }
    uint32_t newSlot();
    void refuseWhenBusy() const;
    uint32_t descend(const void* rec, uint32_t from, int depth);
    anything* addAfterSearch(void* rec, uint32_t found, bool& added);
    void promoteSeed(uint32_t seedNode, void* rec);
    void linkNew(uint32_t n);
    uint32_t rotate(uint32_t x, uint32_t dir);
    void releaseRecord(void* rec);
    template <typename F>
    void eachInOrder(F&& f);
    void walkNodes(bool withSeeds, const TTreeNodeProc& visit);
    std::exception_ptr deleteAll();
    void restoreOrder();
    uint32_t buildBalanced(const std::vector<uint32_t>& nodes, size_t lo, size_t hi, int& height);

    std::vector<std::unique_ptr<anything[]>> fChunks;
    uint32_t fUsed = 0;  // slots handed out; slot 0 is the empty link
    uint32_t froot = 0;
    uint32_t nearest_find = 0;
    int32_t fSeeds = 0;
    TPathStep fPath[kMaxDepth] = {};
    int fPathLen = 0;
    bool fPathFromWhereIs = false;
    bool fBusy = false;
};
