// TBase_Tree: node pool, AVL insertion, search, walks, deletion and the Unicode switch.
#include "foundation/trees/base_tree.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/runtime/globals.h"

namespace {
constexpr uint32_t kIndexMask = (1u << 30) - 1;
constexpr uint32_t kSeedBit = 1u << 31;
constexpr uint32_t kChunkSize = 1u << 12;
// Walks let the message loop run once per this many nodes.
constexpr int32_t kYieldEvery = 1024;
}  // namespace

// Refuses changes to the tree while one of its walks or insertion hooks runs.
class TBase_Tree::TBusyGuard {
public:
    explicit TBusyGuard(TBase_Tree& t) : fTree(t), fWas(t.fBusy) { t.fBusy = true; }
    ~TBusyGuard() { fTree.fBusy = fWas; }
    TBusyGuard(const TBusyGuard&) = delete;
    TBusyGuard& operator=(const TBusyGuard&) = delete;

private:
    TBase_Tree& fTree;
    bool fWas;
};

uint32_t TBase_Tree::leftOf(const anything& n) { return n.left_ & kIndexMask; }
uint32_t TBase_Tree::rightOf(const anything& n) { return n.right_ & kIndexMask; }
void TBase_Tree::setLeft(anything& n, uint32_t c) { n.left_ = (n.left_ & ~kIndexMask) | c; }
void TBase_Tree::setRight(anything& n, uint32_t c) { n.right_ = (n.right_ & ~kIndexMask) | c; }
int TBase_Tree::balanceOf(const anything& n) { return static_cast<int>(n.left_ >> 30) - 1; }
void TBase_Tree::setBalance(anything& n, int b) {
    n.left_ = (n.left_ & kIndexMask) | (static_cast<uint32_t>(b + 1) << 30);
}
bool TBase_Tree::seedMark(const anything& n) { return (n.right_ & kSeedBit) != 0; }
void TBase_Tree::setSeedMark(anything& n, bool on) {
    n.right_ = on ? (n.right_ | kSeedBit) : (n.right_ & ~kSeedBit);
}
uint32_t TBase_Tree::childOf(const anything& n, uint32_t dir) {
    return dir ? rightOf(n) : leftOf(n);
}
void TBase_Tree::setChild(anything& n, uint32_t dir, uint32_t c) {
    if (dir) {
        setRight(n, c);
    } else {
        setLeft(n, c);
    }
}

TBase_Tree::TBase_Tree(TTreeCompareFunct compare, void* compareObject) {
    if (compare == nullptr) {
        throw std::invalid_argument("foundation/trees/base_tree.cpp: a tree needs a comparison");
    }
    fCompareFunctOfObject = {compare, compareObject};
    fDoFoundMatchFunct = [this](anything* n) { Do_Found_Match(n); };
    fDoInOrderFunct = [this](anything* n) { Do_In_Order(n); };
    fDoAddedOneFunct = [this](anything* n) { Do_Added_One(n); };
    fDoDeletingFunct = [this](anything* n) { Do_Deleting(n); };
    fChunks.push_back(std::make_unique<anything[]>(kChunkSize));
    fUsed = 1;
}

TBase_Tree::~TBase_Tree() { FreeNodes(); }

void TBase_Tree::FreeNodes() noexcept {
    if (fBusy) return;  // never from the tree's own walk or hook
    try {
        (void)deleteAll();
        fBuiltPtrArray.clear();
        built_len = 0;
        fReorderPtrArray.clear();
    } catch (...) {
        // deleteAll already went on past failing hooks; nothing else can throw here.
    }
}

void TBase_Tree::InstallCompare(TTreeCompareFunct compare, void* object) {
    if (compare == nullptr) {
        throw std::invalid_argument("foundation/trees/base_tree.cpp: a tree needs a comparison");
    }
    fCompareFunctOfObject = {compare, object};
    fPathFromWhereIs = false;
}

// The base operations do nothing.
void TBase_Tree::ReplaceWithUnicode(anything*) {}
void TBase_Tree::Do_Found_Match(anything*) {}
void TBase_Tree::Do_Added_One(anything*) {}
void TBase_Tree::Do_In_Order(anything*) {}
void TBase_Tree::Do_Deleting(anything*) {}
int32_t TBase_Tree::ApproxCompare(const void*, const void*) { return 0; }
bool TBase_Tree::IsASeed(anything*) { return false; }

void TBase_Tree::refuseWhenBusy() const {
    if (fBusy) {
        throw std::logic_error(
            "foundation/trees/base_tree.cpp: a tree was changed by its own walk or hook");
    }
}

uint32_t TBase_Tree::newSlot() {
    if (fUsed > kIndexMask)
        throw std::length_error("foundation/trees/base_tree.cpp: tree too large");
    if ((fUsed >> kChunkBits) == fChunks.size()) {
        fChunks.push_back(std::make_unique<anything[]>(kChunkSize));
    }
    const uint32_t n = fUsed++;
    node(n) = anything{};
    return n;
}

// Searches from `from` (depth steps below the root); on return fPath holds the nodes
// visited with the turn taken at each. Returns the node with an equal key or 0.
uint32_t TBase_Tree::descend(const void* rec, uint32_t from, int depth) {
    uint32_t cur = from;
    while (cur != 0) {
        assert(depth < kMaxDepth);
        const anything& n = node(cur);
        // Both children are fetched while the record is compared.
        __builtin_prefetch(&node(leftOf(n)));
        __builtin_prefetch(&node(rightOf(n)));
        const int32_t c = fCompareFunctOfObject(rec, n.this_);
        fPath[depth].node = cur;
        if (c == 0) {
            fPathLen = depth + 1;
            return cur;
        }
        const uint32_t dir = c > 0 ? 1 : 0;
        fPath[depth].dir = dir;
        ++depth;
        cur = childOf(n, dir);
    }
    fPathLen = depth;
    return 0;
}

anything* TBase_Tree::WhereIs(const void* new_one) {
    const uint32_t found = descend(new_one, froot, 0);
    nearest_find = fPathLen > 0 ? fPath[fPathLen - 1].node : 0;
    fPathFromWhereIs = true;
    if (found == 0 || seedMark(node(found))) return nullptr;
    return &node(found);
}

anything* TBase_Tree::WhereIsApproxMatch(const void* new_one) {
    fPathFromWhereIs = false;
    uint32_t cur = froot;
    while (cur != 0) {
        anything& n = node(cur);
        nearest_find = cur;
        const int32_t c = ApproxCompare(new_one, n.this_);
        if (c == 0) return seedMark(n) ? nullptr : &n;
        cur = c < 0 ? leftOf(n) : rightOf(n);
    }
    return nullptr;
}

bool TBase_Tree::Add_One(void* new_one) {
    refuseWhenBusy();
    fPathFromWhereIs = false;
    bool added = false;
    addAfterSearch(new_one, descend(new_one, froot, 0), added);
    return added;
}

anything* TBase_Tree::Add_OnePtr(void* new_one) {
    refuseWhenBusy();
    fPathFromWhereIs = false;
    bool added = false;
    anything* n = addAfterSearch(new_one, descend(new_one, froot, 0), added);
    return added ? n : nullptr;
}

bool TBase_Tree::Add_One_To_Nearest(void* new_one) {
    refuseWhenBusy();
    bool resume = fPathFromWhereIs && fPathLen > 0;
    fPathFromWhereIs = false;
    // new_one belongs below nearest_find only when it lies between the nearest ancestors
    // the search turned right and left at.
    for (int i = fPathLen - 2, seen = 0; resume && i >= 0 && seen != 3; --i) {
        const uint32_t bit = fPath[i].dir ? 1u : 2u;
        if (seen & bit) continue;
        seen |= bit;
        const int32_t c = fCompareFunctOfObject(new_one, node(fPath[i].node).this_);
        resume = fPath[i].dir ? c > 0 : c < 0;
    }
    const uint32_t found = resume ? descend(new_one, fPath[fPathLen - 1].node, fPathLen - 1)
                                  : descend(new_one, froot, 0);
    bool added = false;
    addAfterSearch(new_one, found, added);
    return added;
}

bool TBase_Tree::Add_Seed(void* seed) {
    refuseWhenBusy();
    fPathFromWhereIs = false;
    if (descend(seed, froot, 0) != 0) {
        releaseRecord(seed);
        return false;
    }
    const uint32_t n = newSlot();
    node(n).this_ = seed;
    setSeedMark(node(n), true);
    linkNew(n);
    ++fSeeds;
    return true;
}

anything* TBase_Tree::addAfterSearch(void* rec, uint32_t found, bool& added) {
    if (found != 0) {
        anything& f = node(found);
        if (seedMark(f)) {
            promoteSeed(found, rec);
            added = true;
            return &f;
        }
        added = false;
        TBusyGuard guard(*this);
        fDoFoundMatchFunct(&f);
        return &f;
    }
    const uint32_t n = newSlot();
    node(n).this_ = rec;
    try {
        TBusyGuard guard(*this);
        fDoAddedOneFunct(&node(n));
    } catch (...) {
        --fUsed;
        throw;
    }
    linkNew(n);
    added = true;
    return &node(n);
}

// A real record equal to a seed becomes a new record in the seed's node; the seed's own
// record is released.
void TBase_Tree::promoteSeed(uint32_t seedNode, void* rec) {
    anything probe;
    probe.this_ = rec;
    {
        TBusyGuard guard(*this);
        fDoAddedOneFunct(&probe);
    }
    anything& s = node(seedNode);
    void* old = s.this_;
    s.this_ = probe.this_;
    setSeedMark(s, false);
    --fSeeds;
    fTreeModified = true;
    releaseRecord(old);
}

void TBase_Tree::releaseRecord(void* rec) {
    if (rec == nullptr) return;
    anything gone;
    gone.this_ = rec;
    TBusyGuard guard(*this);
    fDoDeletingFunct(&gone);
}

// Links new node n at the empty place fPath ends at and restores the AVL balance.
void TBase_Tree::linkNew(uint32_t n) {
    ++counter;
    fTreeModified = true;
    if (fPathLen == 0) {
        froot = n;
        return;
    }
    setChild(node(fPath[fPathLen - 1].node), fPath[fPathLen - 1].dir, n);
    for (int i = fPathLen - 1; i >= 0; --i) {
        const uint32_t x = fPath[i].node;
        anything& xn = node(x);
        const int b = balanceOf(xn) + (fPath[i].dir ? 1 : -1);
        if (b == 0) {
            setBalance(xn, 0);
            return;
        }
        if (b == 1 || b == -1) {
            setBalance(xn, b);
            continue;
        }
        const uint32_t top = rotate(x, b > 0 ? 1 : 0);
        if (i == 0) {
            froot = top;
        } else {
            setChild(node(fPath[i - 1].node), fPath[i - 1].dir, top);
        }
        return;
    }
}

// Rebalances x, which leans two levels towards dir after an insertion; returns the new
// top of the subtree, whose height is the one before the insertion.
uint32_t TBase_Tree::rotate(uint32_t x, uint32_t dir) {
    const int lean = dir ? 1 : -1;
    anything& xn = node(x);
    const uint32_t c = childOf(xn, dir);
    anything& cn = node(c);
    if (balanceOf(cn) == lean) {
        setChild(xn, dir, childOf(cn, 1 - dir));
        setChild(cn, 1 - dir, x);
        setBalance(xn, 0);
        setBalance(cn, 0);
        return c;
    }
    const uint32_t g = childOf(cn, 1 - dir);
    anything& gn = node(g);
    setChild(xn, dir, childOf(gn, 1 - dir));
    setChild(cn, 1 - dir, childOf(gn, dir));
    setChild(gn, 1 - dir, x);
    setChild(gn, dir, c);
    const int gb = balanceOf(gn);
    setBalance(xn, gb == lean ? -lean : 0);
    setBalance(cn, gb == -lean ? lean : 0);
    setBalance(gn, 0);
    return g;
}

// Calls f with every node index in key order; the explicit stack never overflows, as an
// AVL tree of 2^30 nodes is less than kMaxDepth deep.
template <typename F>
void TBase_Tree::eachInOrder(F&& f) {
    uint32_t stack[kMaxDepth];
    int sp = 0;
    uint32_t cur = froot;
    while (cur != 0 || sp > 0) {
        while (cur != 0) {
            assert(sp < kMaxDepth);
            stack[sp++] = cur;
            cur = leftOf(node(cur));
        }
        cur = stack[--sp];
        const uint32_t next = rightOf(node(cur));
        f(cur);
        cur = next;
    }
}

void TBase_Tree::walkNodes(bool withSeeds, const TTreeNodeProc& visit) {
    TBusyGuard guard(*this);
    going = 0;
    eachInOrder([&](uint32_t i) {
        if (++going % kYieldEvery == 0) My_kpsmall::MyYieldProcess();
        anything& n = node(i);
        if (withSeeds || !seedMark(n)) visit(&n);
    });
    fTreeModified = false;
}

void TBase_Tree::Traverse(const TTreeNodeProc& DoInOrder) { walkNodes(false, DoInOrder); }

void TBase_Tree::Traverse() {
    const TTreeNodeProc visit = fDoInOrderFunct;  // a visit may replace the hook
    walkNodes(false, visit);
}

// Runs the deletion hook on every node holding a record and empties the tree. Returns
// the first exception a hook raised.
std::exception_ptr TBase_Tree::deleteAll() {
    std::exception_ptr first;
    if (counter > 0) {
        const TTreeNodeProc hook = fDoDeletingFunct;
        walkNodes(true, [&](anything* n) {
            if (n->this_ == nullptr) return;
            try {
                hook(n);
            } catch (...) {
                if (!first) first = std::current_exception();
            }
            n->this_ = nullptr;
        });
    }
    fUsed = 1;
    froot = 0;
    nearest_find = 0;
    counter = 0;
    fSeeds = 0;
    fPathLen = 0;
    fPathFromWhereIs = false;
    return first;
}

void TBase_Tree::Clear() {
    refuseWhenBusy();
    const std::exception_ptr failed = deleteAll();
    fBuiltPtrArray.clear();
    built_len = 0;
    fReorderPtrArray.clear();
    fTreeModified = true;
    already_converted_to_Unicode = false;
    if (failed) std::rethrow_exception(failed);
}

void TBase_Tree::SetTreeInUnicode(bool value) {
    if (value && !fTreeInUnicode && counter > 0 && !already_converted_to_Unicode) {
        ConvertToUnicode();
        return;
    }
    if (!value && fTreeInUnicode && counter > 0) return;  // no way back for held nodes
    fTreeInUnicode = value;
}

void TBase_Tree::ConvertToUnicode() {
    if (already_converted_to_Unicode) return;
    refuseWhenBusy();
    walkNodes(true, [this](anything* n) {
        if (n->this_ != nullptr) ReplaceWithUnicode(n);
    });
    already_converted_to_Unicode = true;
    SetTreeInUnicode(true);
    restoreOrder();
}

// After a change of key form the converted keys may order differently: when the walk is
// no longer strictly ascending, the nodes are sorted again (stably) and relinked. A seed
// equal to another node is dropped; equal real records stay side by side.
void TBase_Tree::restoreOrder() {
    if (counter < 2) return;
    std::vector<uint32_t> order;
    order.reserve(static_cast<size_t>(counter));
    eachInOrder([&](uint32_t i) { order.push_back(i); });
    auto less = [this](uint32_t a, uint32_t b) {
        return fCompareFunctOfObject(node(a).this_, node(b).this_) < 0;
    };
    bool ascending = true;
    for (size_t i = 1; i < order.size() && ascending; ++i) {
        ascending = fCompareFunctOfObject(node(order[i - 1]).this_, node(order[i]).this_) < 0;
    }
    if (ascending) return;
    std::stable_sort(order.begin(), order.end(), less);
    std::vector<uint32_t> kept;
    std::vector<void*> dropped;
    kept.reserve(order.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i + 1;
        while (j < order.size() &&
               fCompareFunctOfObject(node(order[i]).this_, node(order[j]).this_) == 0) {
            ++j;
        }
        bool anyReal = false;
        for (size_t k = i; k < j; ++k) anyReal |= !seedMark(node(order[k]));
        bool seedKept = anyReal;
        for (size_t k = i; k < j; ++k) {
            anything& n = node(order[k]);
            if (seedMark(n) && seedKept) {
                dropped.push_back(n.this_);
                --fSeeds;
                --counter;
                continue;
            }
            seedKept = seedKept || seedMark(n);
            kept.push_back(order[k]);
        }
        i = j;
    }
    int height = 0;
    froot = buildBalanced(kept, 0, kept.size(), height);
    fPathFromWhereIs = false;
    for (void* rec : dropped) releaseRecord(rec);
}

// Links nodes[lo, hi) as a perfectly balanced subtree; returns its top.
uint32_t TBase_Tree::buildBalanced(const std::vector<uint32_t>& nodes, size_t lo, size_t hi,
                                   int& height) {
    if (lo >= hi) {
        height = 0;
        return 0;
    }
    const size_t mid = lo + (hi - lo) / 2;
    int hl = 0;
    int hr = 0;
    const uint32_t l = buildBalanced(nodes, lo, mid, hl);
    const uint32_t r = buildBalanced(nodes, mid + 1, hi, hr);
    anything& m = node(nodes[mid]);
    setLeft(m, l);
    setRight(m, r);
    setBalance(m, hr - hl);
    height = std::max(hl, hr) + 1;
    return nodes[mid];
}
