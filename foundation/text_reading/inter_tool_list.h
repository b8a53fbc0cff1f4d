// TBaseInterToolList: the base of every list handed from one tool to another
// through a file of the private temporary folder. File: the preliminaries, an
// int32 count, then the items, each in the derived list's own form (each item
// takes at least one byte). Owns its items.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TVMStream;
class TBaseInterToolList;

class TInterToolListObj {
public:
    explicit TInterToolListObj(TBaseInterToolList* APertenceA) : PertenceA(APertenceA) {}
    virtual ~TInterToolListObj() = default;
    TBaseInterToolList* PertenceA;
};

class TBaseInterToolList {
public:
    TBaseInterToolList(uint8_t AcreateTool, uint8_t AuseTool);
    virtual ~TBaseInterToolList();
    TBaseInterToolList(const TBaseInterToolList&) = delete;
    TBaseInterToolList& operator=(const TBaseInterToolList&) = delete;

    uint8_t CreateTool() const { return fCreateTool; }
    uint8_t UseTool() const { return fUseTool; }
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    TInterToolListObj* Get(int32_t i) const { return fItems.at(static_cast<size_t>(i)).get(); }
    void Add(std::unique_ptr<TInterToolListObj> item);
    virtual void Clear();

    // The file's base name in the private temporary folder.
    virtual std::string TempFilename() const = 0;
    bool SavedToTempfile();
    // Adds the items of the file to the list (not emptied first); false when the
    // file does not exist or at the first failure, with the items read so far kept.
    bool ReadFromTempfile();
    const std::string& LastError() const { return fLastError; }

protected:
    // The entries class: a blank item owned by this list.
    virtual std::unique_ptr<TInterToolListObj> CreateBlank() = 0;
    virtual bool ReadPreliminaries(TVMStream& s) = 0;
    virtual bool ReadAnItem(TVMStream& s, int32_t index) = 0;
    virtual bool SavedPreliminaries(TVMStream& s) = 0;
    virtual bool SavedAnItem(TVMStream& s, int32_t index) = 0;

    uint8_t fCreateTool;
    uint8_t fUseTool;

private:
    std::vector<std::unique_ptr<TInterToolListObj>> fItems;
    std::string fLastError;
};
