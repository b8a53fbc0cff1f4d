#include "shell/qt/ini_form_settings.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "shell/core/ini_styleable_form.h"
#include "support/scratch.h"

TEST(IniFormSettings, AFormKeepsItsChoicesInItsOwnFile) {
    TEnvironmentGuard env;
    TScratchDir dir;
    Velbuf::Library().SetText("UserReadWriteFolder", U16(dir.Path()));
    TTMSIniStyleableRepositoryForm form(nullptr, u"FormTimelineSettings");
    EXPECT_EQ(form.TheIniName(), U16(dir.Path() + "/FormTimelineSettings.ini"));
    {
        auto ini = FormIniSettings(form);
        ini->setValue("periods/count", 12);
        ini->setValue("periods/name", QString::fromUtf8("Jahrzehnt – ä"));
    }
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.File("FormTimelineSettings.ini"))));
    auto again = FormIniSettings(form);
    EXPECT_EQ(again->value("periods/count").toInt(), 12);
    EXPECT_EQ(again->value("periods/name").toString(), QString::fromUtf8("Jahrzehnt – ä"));
}
