/*
 * Checks the library's name rules and the relative paths built from them. It covers which category
 * and code names are refused, the German sentences given as reasons, and that each path builder
 * returns nullopt for a refused name instead of a path. Only free functions are called, and no
 * files are needed.
 */
#include "library/LibraryPaths.h"
#include "library/NameCheck.h"

#include "common/text/AnsiText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using text::Ansi;

namespace {

TEST(NameCheckTest, RefusesNamesThatCouldLeaveTheirFolder) {
    // For length, 251 'x' pass and 252 fail. Yet 125 bytes of 0xE4 pass and 126 such bytes plus
    // one 'x' fail, so these bytes weigh more than one each against the limit.
    const std::vector<std::string> refused = {
        "",
        ".",
        "..",
        "a\\b",
        "a/b",
        "\\",
        "..\\x",
        "a\tb",
        "a\rb",
        "a\nb",
        "\x1F",
        std::string("a\0b", 3),
        "a<b",
        "a>b",
        "a:b",
        "a\"b",
        "a|b",
        "a?b",
        "a*b",
        std::string(252, 'x'),
        std::string(126 * 1, '\xE4') + std::string(1, 'x'),
    };
    for (const std::string& name : refused) {
        EXPECT_FALSE(library::IsSafeName(name)) << name;
        // Every refused name must also come with a reason text that is not empty.
        EXPECT_NE(library::NameProblemText(library::CheckName(name)), "") << name;
    }
    // Spaces at either end, "..." and leading dots pass; only "." and ".." as whole names are
    // refused.
    const std::vector<std::string> accepted = {
        " Leer ",
        Ansi("Ärger"),
        "...",
        "a.b",
        ".versteckt",
        "Kategorien",
        "x.ini",
        "[x]",
        "#$%&'()",
        "\x7F\x80",
        std::string(251, 'x'),
        std::string(125, '\xE4'),
    };
    for (const std::string& name : accepted) {
        EXPECT_TRUE(library::IsSafeName(name)) << name;
        EXPECT_EQ(library::CheckName(name), library::NameProblem::None) << name;
    }
}

TEST(NameCheckTest, RefusalReasonsAreGermanSentences) {
    EXPECT_EQ(library::NameProblemText(library::CheckName("a/b")),
              Ansi("Der Name darf die Zeichen \\ und / nicht enthalten."));
    EXPECT_EQ(library::NameProblemText(library::CheckName("a?")),
              Ansi("Der Name darf die Zeichen < > : \" | ? * nicht enthalten."));
    EXPECT_EQ(library::NameProblemText(library::CheckCategoryName("Kategorien")),
              Ansi("Der Name ''Kategorien'' ist für die Liste der Kategorien reserviert."));
}

TEST(NameCheckTest, CategoryNamesMustNotNameAnIndexOrTheLockFile) {
    // Reserved names are refused regardless of letter case: KATEGORIEN, .INI and .LOCK fail just
    // as their lower-case forms do.
    for (const std::string name : {"Kategorien", "KATEGORIEN", "a.ini", "a.INI", "a.tmp", "..",
                                   "Bibliothek.lock", "bibliothek.LOCK"}) {
        EXPECT_FALSE(library::IsSafeCategoryName(name)) << name;
        EXPECT_NE(library::NameProblemText(library::CheckCategoryName(name)), "") << name;
    }
    // Only the final extension counts: "a.ini.x" and a bare "ini" pass, and so does "Bibliothek"
    // without ".lock".
    for (const std::string name : {"Kategorien 2", "a.pb", "ini", "a.ini.x", "Bibliothek"}) {
        EXPECT_TRUE(library::IsSafeCategoryName(name)) << name;
    }
}

TEST(LibraryPathsTest, BuildsThePathsOfACategoryAndACode) {
    const std::string cat = Ansi(" Fenster & Dialoge ");
    const std::string title = Ansi("Größe ändern");
    // Every path is relative and joined with backslashes.
    EXPECT_EQ(library::CategoryIndexPath(), "Einstellungen\\Kategorien.ini");
    EXPECT_EQ(library::CategoryIndexTempPath(), "Einstellungen\\Kategorien.tmp");
    EXPECT_EQ(library::LockFilePath(), "Einstellungen\\Bibliothek.lock");
    EXPECT_EQ(library::CodeIndexPath(cat), "Einstellungen\\" + cat + ".ini");
    EXPECT_EQ(library::CodeIndexTempPath(cat), "Einstellungen\\" + cat + ".tmp");
    EXPECT_EQ(library::CategoryCodeFolder(cat), "Codes\\" + cat);
    EXPECT_EQ(library::CategoryLinkFolder(cat), "Einstellungen\\" + cat);
    EXPECT_EQ(library::CodeFilePath(cat, title), "Codes\\" + cat + "\\" + title + ".pb");
    EXPECT_EQ(library::LinkFilePath(cat, title), "Einstellungen\\" + cat + "\\" + title + ".ini");
}

TEST(LibraryPathsTest, RefusesUnsafeNames) {
    // Each builder that takes a category refuses the same five names. "Kategorien" and "x.ini"
    // fail through the category rules, not the general ones.
    for (const std::string cat : {"", "..", "a\\b", "Kategorien", "x.ini"}) {
        EXPECT_EQ(library::CodeIndexPath(cat), std::nullopt) << cat;
        EXPECT_EQ(library::CodeIndexTempPath(cat), std::nullopt) << cat;
        EXPECT_EQ(library::CategoryCodeFolder(cat), std::nullopt) << cat;
        EXPECT_EQ(library::CategoryLinkFolder(cat), std::nullopt) << cat;
        EXPECT_EQ(library::CodeFilePath(cat, "Titel"), std::nullopt) << cat;
        EXPECT_EQ(library::LinkFilePath(cat, "Titel"), std::nullopt) << cat;
    }
    // Titles that would climb out of the category folder give no path.
    for (const std::string title : {"", "..", "..\\..\\Kategorien", "a/b"}) {
        EXPECT_EQ(library::CodeFilePath("Fenster", title), std::nullopt) << title;
        EXPECT_EQ(library::LinkFilePath("Fenster", title), std::nullopt) << title;
    }
    // "Kategorien" is refused only as a category, so as a title it still gives a link path.
    EXPECT_EQ(library::LinkFilePath("Fenster", "Kategorien"),
              "Einstellungen\\Fenster\\Kategorien.ini");
}

}  // namespace
