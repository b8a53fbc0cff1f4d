// Joins of TVMBaseDataClass: forms joined under a head row. A form that is still a row
// is owned by the list and carries the joined-elsewhere mark; the head's private data
// lists it. Zap(kZapJoinedElsewhere) hands such forms to their heads; UnJoin gives
// them back to the list.
#include <stdexcept>

#include "platform/list_framework/vm_base_data_class.h"

bool TVMBaseDataClass::Join(int32_t target, int32_t source) {
    TVMBaseListObject* t = Get(target);
    TVMBaseListObject* s = Get(source);
    if (!t || !s || t == s || t->JoinedElsewhere() || s->JoinedElsewhere()) return false;
    // The source's own forms follow it to the target.
    std::vector<TVMJoinedForm> forms;
    if (s->fPrivate) {
        forms = std::move(s->fPrivate->joins);
        s->fPrivate->joins.clear();
        s->fMarks &= static_cast<uint16_t>(~kMarkHasJoined);
    }
    t->JoinFrom(s);
    for (TVMJoinedForm& j : forms) {
        j.form->fPrivate->joined_to = t;
        t->fPrivate->joins.push_back(std::move(j));
    }
    noteModified(kModifiedMarks);
    return true;
}

int32_t TVMBaseDataClass::JoinARange(const T1LongintList& rows) {
    if (rows.Count() < 2) return 0;
    const int32_t head = rows.Get(0);
    int32_t n = 0;
    for (int32_t k = 1; k < rows.Count(); ++k)
        if (Join(head, rows.Get(k))) ++n;
    return n;
}

int32_t TVMBaseDataClass::UnJoin(int32_t i) {
    TVMBaseListObject* h = Get(i);
    if (!h || !h->fPrivate || h->fPrivate->joins.empty()) return 0;
    std::vector<TVMJoinedForm> joins = std::move(h->fPrivate->joins);
    h->fPrivate->joins.clear();
    h->fMarks &= static_cast<uint16_t>(~kMarkHasJoined);
    h->dropEmptyPrivate();
    int32_t n = 0;
    for (TVMJoinedForm& j : joins) {
        j.form->fPrivate->joined_to = nullptr;
        j.form->fMarks &= static_cast<uint16_t>(~kMarkJoinedElsewhere);
        j.form->dropEmptyPrivate();
        if (j.owned) Add(std::move(j.owned));
        ++n;
    }
    noteModified(kModifiedMarks);
    return n;
}

int32_t TVMBaseDataClass::UnJoinAll() {
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i) n += UnJoin(i);
    return n;
}

bool TVMBaseDataClass::GetHasJoined(int32_t i) const {
    const auto* e = Get(i);
    return e && e->HasJoined();
}

bool TVMBaseDataClass::GetJoinedElsewhere(int32_t i) const {
    const auto* e = Get(i);
    return e && e->JoinedElsewhere();
}

int32_t TVMBaseDataClass::GetJoinCount(int32_t i) const {
    const auto* e = Get(i);
    return e ? e->JoinCount() : 0;
}

std::vector<const TVMBaseListObject*> TVMBaseDataClass::JoinedWordData(int32_t i) const {
    std::vector<const TVMBaseListObject*> forms;
    if (const auto* e = Get(i))
        if (const auto* joins = e->OwnJoinlist())
            for (const TVMJoinedForm& j : *joins) forms.push_back(j.form);
    return forms;
}

TVMJoinDetails TVMBaseDataClass::GetJoinListAndDetails(int32_t i) const {
    TVMJoinDetails d;
    d.forms = JoinedWordData(i);
    for (const TVMBaseListObject* f : d.forms) d.total_frequency += f->MainWordFrequency();
    return d;
}

int64_t TVMBaseDataClass::GetTotalJoinedFreq(int32_t i) const {
    return GetJoinListAndDetails(i).total_frequency;
}

void TVMBaseDataClass::detachJoins(TVMBaseListObject& e) {
    if (!e.fPrivate) return;
    // Forms that are rows become free rows; forms e owns go with e.
    auto& joins = e.fPrivate->joins;
    std::vector<TVMJoinedForm> keep;
    for (TVMJoinedForm& j : joins) {
        if (j.owned) {
            keep.push_back(std::move(j));
            continue;
        }
        j.form->fPrivate->joined_to = nullptr;
        j.form->fMarks &= static_cast<uint16_t>(~kMarkJoinedElsewhere);
        j.form->dropEmptyPrivate();
    }
    joins = std::move(keep);
    if (joins.empty()) e.fMarks &= static_cast<uint16_t>(~kMarkHasJoined);
    // A row joined under a head leaves the head's list.
    if (TVMBaseListObject* head = e.fPrivate->joined_to) {
        auto& hj = head->fPrivate->joins;
        for (auto it = hj.begin(); it != hj.end(); ++it) {
            if (it->form == &e) {
                hj.erase(it);
                break;
            }
        }
        if (hj.empty()) head->fMarks &= static_cast<uint16_t>(~kMarkHasJoined);
        head->dropEmptyPrivate();
        e.fPrivate->joined_to = nullptr;
        e.fMarks &= static_cast<uint16_t>(~kMarkJoinedElsewhere);
    }
    e.dropEmptyPrivate();
}
