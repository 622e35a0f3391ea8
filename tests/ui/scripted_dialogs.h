// A scripted stand-in for the window's dialogs: each call takes the next scripted answer and
// is recorded; a call with no answer left is counted as unexpected and answered "no"/cancel.
#pragma once

#include "ui/dialogs.h"

#include <deque>
#include <functional>
#include <vector>

namespace pelvoran {

class ScriptedDialogs final : public Dialogs {
public:
    std::deque<bool> yesNoAnswers;
    // The unsaved-data question takes these first, then yesNoAnswers as yes or no.
    std::deque<UnsavedAnswer> unsavedAnswers;
    std::deque<std::optional<ColorChoice>> colorAnswers;
    std::deque<std::optional<TileFont>> fontAnswers;
    std::deque<std::optional<FileChoice>> saveAnswers;
    std::deque<std::optional<FileChoice>> openAnswers;

    QStringList questions;
    QStringList messages;
    QStringList errors;
    std::vector<ColorChooser> colorRequests;
    std::vector<TileFont> fontRequests;
    std::vector<FileChooser> saveRequests;
    std::vector<FileChooser> openRequests;
    int unexpected = 0;

    // Run inside the matching call before it answers: a test looks at the window while the
    // dialog would be open, answers from the real chooser's logic, or throws as a dialog may.
    std::function<void()> whileErrorShown;
    std::function<void()> whileColorChooserOpen;
    std::function<std::optional<TileFont>(const TileFont&)> fontChooser;

    bool askYesNo(const QString& question) override
    {
        questions << question;
        return next(yesNoAnswers, false);
    }
    UnsavedAnswer askYesNoOrSave(const QString& question) override
    {
        if (unsavedAnswers.empty())
            return askYesNo(question) ? UnsavedAnswer::Yes : UnsavedAnswer::No;
        questions << question;
        return next(unsavedAnswers, UnsavedAnswer::No);
    }
    void showMessage(const QString& text) override { messages << text; }
    void showError(const QString& text) override
    {
        errors << text;
        if (whileErrorShown)
            whileErrorShown();
    }
    std::optional<ColorChoice> chooseColor(const ColorChooser& chooser) override
    {
        colorRequests.push_back(chooser);
        if (whileColorChooserOpen)
            whileColorChooserOpen();
        return next(colorAnswers, std::optional<ColorChoice>());
    }
    std::optional<TileFont> chooseFont(const TileFont& font) override
    {
        fontRequests.push_back(font);
        if (fontChooser)
            return fontChooser(font);
        return next(fontAnswers, std::optional<TileFont>());
    }
    std::optional<FileChoice> chooseSaveFile(const FileChooser& chooser) override
    {
        saveRequests.push_back(chooser);
        return next(saveAnswers, std::optional<FileChoice>());
    }
    std::optional<FileChoice> chooseOpenFile(const FileChooser& chooser) override
    {
        openRequests.push_back(chooser);
        return next(openAnswers, std::optional<FileChoice>());
    }

private:
    template <typename T>
    T next(std::deque<T>& answers, T answer)
    {
        if (answers.empty()) {
            ++unexpected;
        } else {
            std::swap(answer, answers.front());
            answers.pop_front();
        }
        return answer;
    }
};

} // namespace pelvoran
