// Ports of the window system: file choosers, the event pump, the clipboard, the
// desktop (opening a file or an address) and the printer. The program plugs in the
// Qt implementations (platform/qt/); tests use the scripted fakes below, so no test
// reaches a modal dialog. Dialogs have their own port (dialogs.h).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

struct TFileChoice {
    std::u16string caption;
    std::u16string folder;  // where the chooser opens; empty: the last folder
    std::u16string name;    // the suggested file name (save)
    std::u16string filter;  // "Key words (*.kws);;All files (*)"
};

class IFileChooser {
public:
    virtual ~IFileChooser() = default;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<std::u16string> ChooseFileToOpen(const TFileChoice& c) = 0;
    virtual std::optional<std::u16string> ChooseFileToSave(const TFileChoice& c) = 0;
    virtual std::optional<std::u16string> ChooseFolder(const TFileChoice& c) = 0;
};

// Lets the message loop run once; installed as the runtime layer's yield.
class IEventPump {
public:
    virtual ~IEventPump() = default;
    virtual void ProcessEvents() = 0;
};

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::u16string& text) = 0;
    virtual std::u16string Text() const = 0;
};

class IDesktop {
public:
    virtual ~IDesktop() = default;
    // Opens a file in the program the desktop associates with it; false on failure.
    virtual bool OpenFile(const std::u16string& path) = 0;
    // Opens a web address in the browser; false on failure.
    virtual bool OpenUrl(const std::u16string& url) = 0;
};

class IPrinter {
public:
    virtual ~IPrinter() = default;
    // Prints plain text under a title; false when cancelled or failed.
    virtual bool PrintText(const std::u16string& title, const std::u16string& text) = 0;
};

// Answers from a script, one answer per call in order; nothing (cancel) once it runs out.
class TScriptedFileChooser : public IFileChooser {
public:
    std::optional<std::u16string> ChooseFileToOpen(const TFileChoice& c) override {
        return next(c);
    }
    std::optional<std::u16string> ChooseFileToSave(const TFileChoice& c) override {
        return next(c);
    }
    std::optional<std::u16string> ChooseFolder(const TFileChoice& c) override { return next(c); }
    std::deque<std::optional<std::u16string>> answers;
    std::vector<TFileChoice> asked;

private:
    std::optional<std::u16string> next(const TFileChoice& c) {
        asked.push_back(c);
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

class TCountingEventPump : public IEventPump {
public:
    void ProcessEvents() override { ++count; }
    int count = 0;
};

class TMemoryClipboard : public IClipboard {
public:
    void SetText(const std::u16string& text) override { fText = text; }
    std::u16string Text() const override { return fText; }

private:
    std::u16string fText;
};

class TRecordingDesktop : public IDesktop {
public:
    bool OpenFile(const std::u16string& path) override {
        opened.push_back(path);
        return succeed;
    }
    bool OpenUrl(const std::u16string& url) override {
        opened.push_back(url);
        return succeed;
    }
    std::vector<std::u16string> opened;
    bool succeed = true;
};

class TRecordingPrinter : public IPrinter {
public:
    bool PrintText(const std::u16string& title, const std::u16string& text) override {
        printed.push_back(title + u"\n" + text);
        return succeed;
    }
    std::vector<std::u16string> printed;
    bool succeed = true;
};
