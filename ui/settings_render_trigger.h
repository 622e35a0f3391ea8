// Renders after an edit of a settings box, so that the preview shows what an export writes:
// when the edit ends (Return, or the box loses the focus) and, while the user types, once the
// typing pauses.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QLineEdit;

namespace pelvoran {

class SettingsRenderTrigger final : public QObject {
public:
    // The pause after the last key that counts as "typing has stopped".
    static constexpr int kTypingPauseMs = 400;

    SettingsRenderTrigger(std::function<void()> render, QObject* parent);

    void watch(QLineEdit* box);
    // True while typed text waits for its render.
    bool pending() const { return typedSinceRender_; }

private:
    void typed();
    void editFinished();
    void render();

    std::function<void()> render_;
    QTimer pause_;
    bool typedSinceRender_ = false;
};

} // namespace pelvoran
