/*
 * Checks how a form's settings are kept in an ini file named after the form in the user's folder.
 * One test compares the written bytes and reads the values back; the other overwrites the file
 * with damaged content and expects defaults.
 */
#include "shell/qt/ini_form_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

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
        // The block lets go of this settings object before the file's bytes are read below.
        auto ini = FormIniSettings(form);
        ini->setValue("periods/count", 12);
        ini->setValue("periods/name", QString::fromUtf8("Jahrzehnt – ä"));
    }
    QFile file(QString::fromStdString(dir.File("FormTimelineSettings.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The part of the key before the slash becomes the section, and the dash and the umlaut stand
    // as plain UTF-8, not as escapes.
    EXPECT_EQ(file.readAll().toStdString(),
              "[periods]\ncount=12\nname=Jahrzehnt \xE2\x80\x93 \xC3\xA4\n")
        << "the layout docs/formats/form-ini-file.md shows";
    auto again = FormIniSettings(form);
    EXPECT_EQ(again->value("periods/count").toInt(), 12);
    EXPECT_EQ(again->value("periods/name").toString(), QString::fromUtf8("Jahrzehnt – ä"));
}

TEST(IniFormSettings, ADamagedFileGivesNoValuesAndNoFault) {
    TEnvironmentGuard env;
    TScratchDir dir;
    Velbuf::Library().SetText("UserReadWriteFolder", U16(dir.Path()));
    TTMSIniStyleableRepositoryForm form(nullptr, u"FormSetColumn");
    for (const char* bytes : {"\xFF\xFE[\x00", "[periods\ncount", "=\n=\n[]\n", ""}) {
        SCOPED_TRACE(bytes);
        QFile file(QString::fromStdString(dir.File("FormSetColumn.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Writing from a plain char pointer stops at the first NUL, so the first case puts three
        // bytes in the file.
        file.write(bytes);
        file.close();
        auto ini = FormIniSettings(form);
        // The default of -1 tells a missing value from a stored 0.
        EXPECT_EQ(ini->value("periods/count", -1).toInt(), -1);
    }
}
