// The About and installation comments windows.
#include "ui/frmabout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "support/template_data.h"
#include "ui/frmcomment.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

// Saves PATH in SetUp and restores it in TearDown, because tests here overwrite it with setenv and
// the process environment outlives a single test.
struct About : test::TemplateData {
  std::string savedPath;
  void SetUp() override {
    TemplateData::SetUp();
    const char* p = std::getenv("PATH");
    savedPath = p ? p : "";
  }
  void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }
  // Writes a shell-script stub under folder inside the template data directory, with mode 0755
  // when executable and 0644 otherwise, so the lookup can be shown to skip files that lack execute
  // permission.
  void makeTool(const std::string& folder, const std::string& name, bool executable) {
    fs::create_directories(file(folder));
    std::string path = file(folder + "/" + name);
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), executable ? 0755 : 0644);
  }
};

TEST_F(About, ShowsTitleVersionAndMaker) {
  auto* f = dynamic_cast<FrmAbout*>(app.open("frmabout"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->caption(), "About Tubrix");
  EXPECT_EQ(f->lbltitle.text(), "Tubrix");
  EXPECT_EQ(f->lblversion.text(), "Version 5.9.7");
  EXPECT_EQ(f->lblmaker.text(), "Quorvin Software");
  f->lblweb.userClick();
  // The link click is only recorded by the scripted ports, so the test reads the opened list to
  // see which address was requested.
  EXPECT_EQ(ports.opened, std::vector<std::string>{"https://www.quorvin-software.example/"});
  f->vbtok.userClick();
  EXPECT_EQ(app.find("frmabout"), nullptr);
}

TEST_F(About, SystemInfoToolIsLookedUpOnThePath) {
  makeTool("bin1", "hardinfo", false);  // not executable: passed over
  makeTool("bin2", "kinfocenter", true);
  makeTool("bin3", "hardinfo", true);
  // An empty search list, and a folder holding only a non-executable tool, both yield an empty
  // path.
  EXPECT_EQ(findSystemInfoTool(""), "");
  EXPECT_EQ(findSystemInfoTool(file("bin1")), "");
  EXPECT_EQ(findSystemInfoTool(file("bin1") + ":" + file("bin2")), file("bin2/kinfocenter"));
  // An earlier tool of the list wins over an earlier folder.
  EXPECT_EQ(findSystemInfoTool(file("bin2") + "::" + file("bin3")), file("bin3/hardinfo"));
  EXPECT_EQ(findSystemInfoTool("relative/bin"), "") << "only absolute folders are searched";
}

TEST_F(About, SystemInfoStartsTheToolOrSaysItIsUnavailable) {
  auto* f = dynamic_cast<FrmAbout*>(app.open("frmabout"));
  ASSERT_NE(f, nullptr);
  // With PATH naming a folder that holds no tool, the button shows exactly one message and starts
  // nothing; later, with a tool on PATH, that tool is started and no further message is added.
  setenv("PATH", file("empty").c_str(), 1);
  f->get("System Info...").userClick();
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_EQ(ports.messages[0].text, "System Information Is Unavailable At This Time");
  EXPECT_TRUE(ports.started.empty());

  makeTool("bin", "hardinfo", true);
  setenv("PATH", file("bin").c_str(), 1);
  f->vbtsysinfo.userClick();
  EXPECT_EQ(ports.started, std::vector<std::string>{file("bin/hardinfo")});
  EXPECT_EQ(ports.messages.size(), 1u);
}

TEST_F(About, InstallationCommentsShowTheNotesOrNothing) {
  auto* f = dynamic_cast<FrmComment*>(app.open("frmcomment"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->caption(), "Tubrix - Installation Comments");
  EXPECT_EQ(f->lblheading.text(), " Installation Comments");
  EXPECT_NE(f->rtbcomment.text().find("General installation notes\n"), std::string::npos);
  EXPECT_EQ(f->rtbcomment.text().find('{'), std::string::npos) << "no RTF left in the view";
  f->get("Close").userClick();
  EXPECT_EQ(app.find("frmcomment"), nullptr);

  // With the notes file removed, reopening the window shows an empty view and raises no message.
  fs::remove(file("recsc1.rtf"));
  f = dynamic_cast<FrmComment*>(app.open("frmcomment"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->rtbcomment.text(), "");
  EXPECT_TRUE(ports.messages.empty());
}

}  // namespace
}  // namespace tubrix
