#include "ui/settings_render_trigger.h"

#include <QLineEdit>

namespace pelvoran {

SettingsRenderTrigger::SettingsRenderTrigger(std::function<void()> render, QObject* parent)
    : QObject(parent), render_(std::move(render))
{
    pause_.setSingleShot(true);
    pause_.setInterval(kTypingPauseMs);
    connect(&pause_, &QTimer::timeout, this, &SettingsRenderTrigger::render);
}

void SettingsRenderTrigger::watch(QLineEdit* box)
{
    // Only the user's typing: a text the window sets (New, Open, undo) is rendered by its command.
    connect(box, &QLineEdit::textEdited, this, &SettingsRenderTrigger::typed);
    connect(box, &QLineEdit::editingFinished, this, &SettingsRenderTrigger::editFinished);
}

void SettingsRenderTrigger::typed()
{
    typedSinceRender_ = true;
    pause_.start();
}

void SettingsRenderTrigger::editFinished()
{
    // Also a text the window set: the render finds out whether the preview shows it already.
    render();
}

void SettingsRenderTrigger::render()
{
    pause_.stop();
    typedSinceRender_ = false;
    render_();
}

} // namespace pelvoran
