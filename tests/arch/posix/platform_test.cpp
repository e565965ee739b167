// Tests of the standard folders, the language from the environment and the roots.
#include "arch/posix/platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "arch/posix/diskdir.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears environment variables for one test and puts the old values back.
class EnvGuard {
 public:
    ~EnvGuard()
    {
        // Newest first: a variable set twice has two entries, and the older one, written last,
        // holds the value from before the test.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            // An unset variable and one set to nothing are different states; nullopt stands for
            // unset.
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }
    void set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        // Copied into a string at once, because the setenv below may invalidate the pointer from
        // getenv.
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

 private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

std::vector<std::string> rootPaths()
{
    std::vector<std::string> result;
    Ptr<Enumeration<Ptr<Directory>>> e = getRootDirectories();
    while (e->hasMoreElements()) {
        Ptr<Directory> root = e->getNextElement();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(root->getDirectoryName(), root->getTitle());
        result.push_back(root->getDirectoryName().c_str());
    }
    return result;
}

}  // namespace

TEST(Platform, SettingsFolderFollowsTheEnvironment)
{
    testsupport::TempDir tmp;
    std::string base = tmp.path().string();
    EnvGuard env;

    // Both variables are set, so the check shows XDG_CONFIG_HOME going first. The folders are not
    // created; asking for the name does not need them.
    env.set("XDG_CONFIG_HOME", (base + "/cfg").c_str());
    env.set("HOME", (base + "/home").c_str());
    EXPECT_EQ(base + "/cfg/velmor", getSettingsDirectory().c_str());

    // A relative or empty XDG_CONFIG_HOME is not used.
    env.set("XDG_CONFIG_HOME", "cfg");
    EXPECT_EQ(base + "/home/.config/velmor", getSettingsDirectory().c_str());
    env.set("XDG_CONFIG_HOME", "");
    EXPECT_EQ(base + "/home/.config/velmor", getSettingsDirectory().c_str());

    env.set("HOME", nullptr);
    // Without a usable home the working directory itself is returned, with no velmor below it.
    EXPECT_EQ(getWorkingDirectory(), getSettingsDirectory());
    env.set("HOME", "relative");
    EXPECT_EQ(getWorkingDirectory(), getSettingsDirectory());
}

TEST(Platform, CreatesTheSettingsFolderWithItsParents)
{
    testsupport::TempDir tmp;
    EnvGuard env;
    // Removed so that HOME decides; .config does not exist yet and must be made too.
    env.set("XDG_CONFIG_HOME", nullptr);
    env.set("HOME", tmp.path().string().c_str());

    fs::path dir = tmp.path() / ".config" / "velmor";
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_TRUE(createSettingsDirectory());
    EXPECT_TRUE(fs::is_directory(dir));
    struct stat st;
    ASSERT_EQ(0, ::stat(dir.c_str(), &st));
    // Group and others get no access to the new folder.
    EXPECT_EQ(0700u, st.st_mode & 0777);
    // A folder that is already there counts as success.
    EXPECT_TRUE(createSettingsDirectory());

    // A file in the way cannot become the folder.
    env.set("XDG_CONFIG_HOME", tmp.file("blocked").c_str());
    // The settings path is now blocked/velmor, and a regular file cannot hold a folder. The result
    // is false, not an exception.
    tmp.writeText("blocked", "x");
    EXPECT_FALSE(createSettingsDirectory());
}

TEST(Platform, LanguageFromTheEnvironment)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // The first variable with a value decides, in the order LC_ALL, LC_MESSAGES, LANG, even when
    // it is C or POSIX, which mean no language: C with de_DE gives none. The value is cut at the
    // first separator, so de_DE.UTF-8 gives de and x/../../y gives x. Upper case is kept, as DE
    // shows.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, nullptr, ""},
        {"", "", "", ""},
        {"", "fr_FR", "de_DE", "fr"},
        {"pl_PL", "fr_FR", "de_DE", "pl"},
        {"C", nullptr, "de_DE", ""},
        {nullptr, "POSIX", "de_DE", ""},
        {nullptr, nullptr, "C.UTF-8", ""},
        {nullptr, nullptr, "DE", "DE"},
        {nullptr, nullptr, "en-GB", "en"},
        {nullptr, nullptr, "nl:de", "nl"},
        {nullptr, nullptr, "../../etc/passwd", ""},
        {nullptr, nullptr, "x/../../y", "x"},
        {nullptr, nullptr, "a\\b", "a"},
    };
    EnvGuard env;
    for (const Case& c : cases) {
        // A string cannot be built from a null pointer, so a dash stands for an unset variable.
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        env.set("LC_ALL", c.lcAll);
        env.set("LC_MESSAGES", c.lcMessages);
        env.set("LANG", c.lang);
        EXPECT_STREQ(c.expected, getEnvironmentLanguage().c_str());
    }
}

TEST(Platform, ProgramFolderAndTheFoldersBelowIt)
{
    // On Linux this link names the running executable.
    fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(exe.parent_path().string(), getProgramDirectory().c_str());

    setProgramDirectory("/opt/velmor/");
    EXPECT_STREQ("/opt/velmor", getProgramDirectory().c_str());
    // These folders are derived by name from the program folder; /opt/velmor need not exist.
    EXPECT_STREQ("/opt/velmor/specs", getSpecDirectory().c_str());
    EXPECT_STREQ("/opt/velmor/resource", getResourceDirectory().c_str());

    // Takes the override back. It is kept outside this test, so later tests would otherwise see
    // /opt/velmor.
    setProgramDirectory("");
    EXPECT_EQ(exe.parent_path().string(), getProgramDirectory().c_str());
    EXPECT_EQ((exe.parent_path() / "specs").string(), getSpecDirectory().c_str());
}

TEST(Platform, RootsAreTheRootAndTheHomeFolder)
{
    testsupport::TempDir tmp;
    EnvGuard env;

    env.set("HOME", tmp.path().string().c_str());
    EXPECT_EQ((std::vector<std::string>{"/", tmp.path().string()}), rootPaths());

    env.set("HOME", (tmp.path().string() + "/").c_str());
    // The trailing slash is dropped, giving the same path as above.
    EXPECT_EQ((std::vector<std::string>{"/", tmp.path().string()}), rootPaths());

    env.set("HOME", "/");
    // A home equal to the root is not listed twice.
    EXPECT_EQ((std::vector<std::string>{"/"}), rootPaths());
    env.set("HOME", nullptr);
    EXPECT_EQ((std::vector<std::string>{"/"}), rootPaths());
    // A home folder that cannot be reached is left out.
    env.set("HOME", tmp.file("gone").c_str());
    EXPECT_EQ((std::vector<std::string>{"/"}), rootPaths());

    Ptr<Directory> root = getRootDirectories()->getNextElement();
    EXPECT_EQ(nullptr, root->getParentDirectory().ptr());
    EXPECT_STREQ("/", root->getTitle().c_str());
}
