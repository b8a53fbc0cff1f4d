// TBase_Tree: arrays of record pointers built from the tree, their sorts and walks, the
// reordering walk and copying from another tree.
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "foundation/trees/base_tree.h"
#include "platform/runtime/globals.h"

namespace {
// Flattens the tree into vectors of record pointers, sorts those in place and visits their
// elements. BuildPtrArray and TraverseReordering each fill a vector of their own through
// walkNodes, so a reordering leaves the built array as it was. The vectors hold the same pointers
// as the nodes, so a record released through one is gone for the other too.
constexpr size_t kYieldEvery = 1024;

// Quicksort with the middle element as pivot; the smaller part is sorted first by
// recursion and the larger one in the loop, so the depth stays below log2 of the size.
void quickSort(void** a, ptrdiff_t lo, ptrdiff_t hi, const TCompareFunctOfObject& cmp) {
    while (lo < hi) {
        ptrdiff_t i = lo;
        // Signed, because j can end one below lo: for the sorted pair 1, 2 at indexes 0 and 1 it
        // stops at -1.
        ptrdiff_t j = hi;
        void* const pivot = a[lo + (hi - lo) / 2];
        // Elements equal to the pivot stop both scans and are swapped, so records that compare
        // equal may change their order.
        do {
            while (i < hi && cmp(a[i], pivot) < 0) ++i;
            while (j > lo && cmp(pivot, a[j]) < 0) --j;
            if (i <= j) {
                std::swap(a[i], a[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - lo < hi - i) {
            if (lo < j) quickSort(a, lo, j, cmp);
            lo = i;
        } else {
            if (i < hi) quickSort(a, i, hi, cmp);
            hi = j;
        }
    }
}

// Hands each non-null element to the visit as a node; keeps what the node holds after.
void walkArray(TTreeArrayOfPointer& arr, const TTreeNodeProc& visit) {
    for (size_t i = 0; i < arr.size(); ++i) {
        if ((i + 1) % kYieldEvery == 0) My_kpsmall::MyYieldProcess();
        if (arr[i] == nullptr) continue;
        // The node is a temporary on the stack, so a visit must not keep its address. Taking the
        // record over empties the array element, not the tree's own node.
        anything n;
        n.this_ = arr[i];
        visit(&n);
        if (i < arr.size()) arr[i] = n.this_;  // the visit may have emptied the array
    }
}
}  // namespace

void TBase_Tree::SortPointers(TTreeArrayOfPointer& arr, TTreeCompareFunct compare, void* object) {
    if (compare == nullptr) {
        throw std::invalid_argument(
            "foundation/trees/base_tree_arrays.cpp: a sort needs a comparison");
    }
    if (arr.size() < 2) return;
    quickSort(arr.data(), 0, static_cast<ptrdiff_t>(arr.size()) - 1, {compare, object});
}

int32_t TBase_Tree::BuildPtrArray(TTreeNodeProc DoInOrderAfterwards,
                                  TTreeFilterFunct FilterOutCriterion) {
    fFilterItOut = std::move(FilterOutCriterion);
    fBuiltPtrArray.clear();
    fBuiltPtrArray.reserve(static_cast<size_t>(counter - fSeeds));
    // The filter gets built_len as its index, so it must start at 0 and count kept records only:
    // with the second of three left out, the filter sees 0, 1, 1 and the result is 2.
    built_len = 0;
    walkNodes(false, [this](anything* n) {
        if (n->this_ == nullptr || IsASeed(n)) return;
        if (fFilterItOut && fFilterItOut(n->this_, built_len)) return;
        fBuiltPtrArray.push_back(n->this_);
        ++built_len;
    });
    fBuiltPtrArray.resize(static_cast<size_t>(built_len));
    if (DoInOrderAfterwards) {
        fDoInOrderFunct = std::move(DoInOrderAfterwards);
        TraverseArray(fBuiltPtrArray);
    }
    return built_len;
}

void TBase_Tree::SortBuiltArray() {
    SortPointers(fBuiltPtrArray, fCompareFunctOfObject.funct, fCompareFunctOfObject.object);
}

void TBase_Tree::SortBuiltArray(TTreeCompareFunct compare, void* object) {
    SortPointers(fBuiltPtrArray, compare, object);
}

void TBase_Tree::TraverseArray(TTreeArrayOfPointer& arr) {
    // A copy, so the visit may replace fDoInOrderFunct while it runs.
    const TTreeNodeProc visit = fDoInOrderFunct;
    walkArray(arr, visit);
}

void TBase_Tree::TraverseArray(TTreeArrayOfPointer& arr, const TTreeRecordProc& visit) {
    for (size_t i = 0; i < arr.size(); ++i) {
        if ((i + 1) % kYieldEvery == 0) My_kpsmall::MyYieldProcess();
        visit(arr[i]);
    }
}

void TBase_Tree::TraverseReordering(const TTreeNodeProc& NewDoInOrder, TTreeCompareFunct compare,
                                    void* object) {
    fReorderPtrArray.clear();
    fReorderPtrArray.reserve(static_cast<size_t>(counter - fSeeds));
    // Only records added as seeds are left out here; IsASeed and the stored filter are not asked.
    walkNodes(false, [this](anything* n) {
        if (n->this_ != nullptr) fReorderPtrArray.push_back(n->this_);
    });
    SortPointers(fReorderPtrArray, compare, object);
    walkArray(fReorderPtrArray, NewDoInOrder);
}

void TBase_Tree::CopyFrom(TBase_Tree& Another, const TTreeNodeProc& AnothersDoInOrder,
                          bool ClearSelf, bool ClearAnother) {
    if (&Another == this) {
        throw std::invalid_argument(
            "foundation/trees/base_tree_arrays.cpp: a tree cannot copy itself");
    }
    // Nothing here adds records to this tree; that is left to the visit. Another is cleared last
    // because its nodes hold the records during the walk.
    if (ClearSelf) Clear();
    if (AnothersDoInOrder) {
        Another.Traverse(AnothersDoInOrder);
    } else {
        Another.Traverse();
    }
    if (ClearAnother) Another.Clear();
}
