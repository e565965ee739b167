// Gallery: the file chooser on a small tree of setups, first on the tree, then inside a folder.
#include "ui/filelistwindow.h"

#include <filesystem>
#include <fstream>

#include "tests/gallery/gallery.h"
#include "ui/event.h"
#include "ui/root.h"

// Creates a small folder tree in the test's work directory, makes it the current directory and
// walks through the chooser with scripted keys, taking three pictures on the way.
GALLERY_SCREEN("file-chooser")
{
    namespace fs = std::filesystem;
    const fs::path tree = fs::path(gallery.env().workDir()) / "simulations";
    for (const char* d : {"campaign", "archive", "tests"}) {
        fs::create_directories(tree / d);
    }
    // Only the .qxb names match the pattern given to the window; notes.txt is there to be left
    // out.
    for (const char* f : {"duel.qxb", "base-defense.qxb", "Carrier Fleet.qxb", "notes.txt", "ambush.qxb",
                          "campaign/turn-12.qxb", "campaign/turn-13.qxb"}) {
        std::ofstream(tree / f) << "QXbsim";
    }
    const fs::path oldCwd = fs::current_path();
    // The window is given a pattern but no folder, so the current directory has to be changed
    // before it is built.
    fs::current_path(tree);
    {
        UIFileListWindow window("Load Simulation", "*.qxb");
        uitest::UiScript script(gallery.env());
        script.check([&](UIWidget*) { gallery.capture(); })
            .key(9)
            .key(274)
            .key(274)  // onto "campaign"
            .check([&](UIWidget*) { gallery.capture(); })
            .key(13)
            .key(274)
            .check([&](UIWidget*) { gallery.capture(); })
            .key(27);
        script.run([&] {
            gallery.env().root().centerWindow(&window);
            gallery.env().root().add(&window);
            gallery.env().root().run();
            gallery.env().root().remove(&window);
        });
    }
    // The current directory belongs to the whole process, so later screens would otherwise start
    // in this tree.
    fs::current_path(oldCwd);
}
