/*
 * Builds the general settings controls on the window's client widget and gives them their object
 * names and screen reader texts. The table kGeneralSettings drives the labels and boxes: index i
 * means the same setting in the table, in labels_ and in boxes_.
 */
#include "ui/general_settings_panel.h"

#include "ui/control_makers.h"
#include "ui/shape_widget.h"
#include "ui/window_accessible.h"
#include "ui/window_layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelvoran {
// The widgets are made as children of the client. The naming at the end uses every pointer, so all
// controls, both units included, must exist by then.
GeneralSettingsPanel::GeneralSettingsPanel(QWidget& client)
{
    namespace at = window_layout;
    QWidget* parent = &client;
    heading_ = heading(parent, at::generalHeading, QStringLiteral("全般設定"), colorOf(0, 128, 0));
    rule_ = rule(parent, at::generalRule, colorOf(0, 255, 64));
    for (std::size_t i = 0; i < kGeneralSettingCount; ++i) {
        // A reference into the table, not a copy: the units below are matched by the entry's
        // address, which a copy would never equal.
        const GeneralSetting& setting = *kGeneralSettings[i];
        // Captions are read as UTF-8 but default texts as Latin-1, so a default text with other
        // characters would come out garbled.
        labels_[i] = label(parent, rectOf(setting.labelPlace), QString::fromUtf8(setting.caption));
        boxes_[i] = edit(parent, rectOf(setting.boxPlace), QString::fromLatin1(setting.defaultText), false);
        // The units follow their boxes.
        if (&setting == &general_setting::cornerPercent)
            cornerPercentUnit_ = label(parent, at::cornerPercentUnit, QStringLiteral("パーセント"));
        if (&setting == &general_setting::scalePercent)
            scalePercentUnit_ = label(parent, at::scalePercentUnit, QStringLiteral("パーセント"));
    }
    fontButton_ = button(parent, at::fontButton, QStringLiteral("フォント設定"));
    refreshButton_ = button(parent, at::refreshButton, QStringLiteral("画像更新"));
    backgroundColorButton_ = button(parent, at::backgroundColorButton, QStringLiteral("背景色変更"));

    heading_->setObjectName(QStringLiteral("Label9"));
    rule_->setObjectName(QStringLiteral("Shape4"));
    for (std::size_t i = 0; i < kGeneralSettingCount; ++i) {
        labels_[i]->setObjectName(QString::fromLatin1(kGeneralSettings[i]->labelName));
        boxes_[i]->setObjectName(QString::fromLatin1(kGeneralSettings[i]->boxName));
    }
    cornerPercentUnit_->setObjectName(QStringLiteral("Label14"));
    scalePercentUnit_->setObjectName(QStringLiteral("Label17"));
    fontButton_->setObjectName(QStringLiteral("Button4"));
    refreshButton_->setObjectName(QStringLiteral("Button5"));
    backgroundColorButton_->setObjectName(QStringLiteral("Button9"));
}

void GeneralSettingsPanel::nameForReaders()
{
    // Each box after its label; the label names the box as its buddy too.
    for (std::size_t i = 0; i < kGeneralSettingCount; ++i) {
        labels_[i]->setBuddy(boxes_[i]);
        // A name set on the box itself goes before the buddy label's text, so what is spoken may
        // differ from the caption.
        boxes_[i]->setAccessibleName(QString::fromUtf8(kGeneralSettings[i]->spokenName));
    }
    markDecorative(rule_);
}

void GeneralSettingsPanel::describe(const QString& fontName, const QString& backgroundColor)
{
    // The panel keeps neither text, so the caller passes both again after a change.
    setDescription(backgroundColorButton_, backgroundColor);
    setDescription(fontButton_, fontName);
}

} // namespace pelvoran
