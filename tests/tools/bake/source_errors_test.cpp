/*
 * Feeds short broken sources to the model, sound, navigation and bundle parsers and checks that
 * the BakeError thrown starts with the right file, line and reason. A table holds the cases, Parse
 * picks the parser for each, and the single test compares the start of the message. The texts are
 * passed in directly under invented paths, so the path in a message is simply the name the parser
 * was given.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "bundle.h"
#include "model_source.h"
#include "nav_source.h"
#include "sound_source.h"
#include "source_lines.h"

namespace bake {
namespace {

struct Case {
    // One of "model", "sound", "nav" or "bundle". Parse sends any other string to the bundle
    // parser, so a misspelt kind shows up as a bundle path in the message.
    const char* kind;
    const char* text;
    const char* expected;  // the whole start of the message, file and line included
};

// The results are dropped because only the exception matters. It is left to pass through to the
// caller, which holds the expected text.
void Parse(const Case& c) {
    const std::string kind = c.kind;
    if (kind == "model")
        ParseModel("content/models/broken.model", c.text);
    else if (kind == "sound")
        ParseSound("content/sounds/broken.sound", c.text);
    else if (kind == "nav")
        BakeNavigation("content/navmesh/broken.nav", c.text);
    else
        ParseBundle("content/bundles/broken.bundle", c.text);
}

TEST(SourceErrorsTest, ABrokenSourceNamesItsFileAndLine) {
    const Case cases[] = {
        {"model", "# comment\n\nsphere skin at 0 0 0\n",
         "content/models/broken.model:3: a sphere needs 'radius'"},
        {"model", "capsule nope from 0 0 0 to 0 1 0 radius 1\n",
         "content/models/broken.model:1: there is no material 'nope'"},
        {"model", "sphere skin at 0 0 0 radius 1\nbox team at 0 0 0 size 1 x 1\n",
         "content/models/broken.model:2: 'box' needs a number for 'size', not 'x'"},
        {"model", "box team at 0 0 0 size 1 1\n",
         "content/models/broken.model:1: 'box' needs three numbers for 'size'"},
        {"model", "sphere skin at 0 0 0 radius 1\n\n\nteapot\n",
         "content/models/broken.model:4: 'teapot' is not a statement of a model"},
        {"model", "sphere skin at 0 0 0 radius 1 colour red\n",
         "content/models/broken.model:1: 'colour' is not something a sphere has"},
        {"model", "cell 0.02\nsphere skin at 0 0 0 radius 1\ncapsule metal from 0 0 0 to 1 0 0 radius 0.01\n",
         "content/models/broken.model:3: the radius is 0.01 thick, under three quarters of 'cell' 0.02"},
        {"model", "lods 800 3000\n", "content/models/broken.model:1: each detail level must have fewer"},
        {"model", "box skin at 0 0 0 size 1 1 1 round 0.8\n",
         "content/models/broken.model:1: 'round' is larger"},
        {"model", "sphere skin at 0 0 0 radius 1 cut\n",
         "content/models/broken.model:1: a cut takes no material"},
        {"model", "cell 0.02 0.03\n", "content/models/broken.model:1: 'cell' does not expect '0.03'"},
        {"model", "box - at 0 0 0 size 1 1 1 cut\n",
         "content/models/broken.model: a model needs at least one shape"},
        {"model", "node muzzle at 0 0 0\nnode muzzle at 1 0 0\n",
         "content/models/broken.model:2: there is a node 'muzzle' already"},
        {"sound", "length 1\nlayer sine gain 1\n",
         "content/sounds/broken.sound:2: a sine layer needs 'pitch'"},
        {"sound", "length 1\nlayer buzz pitch 100\n", "content/sounds/broken.sound:2: 'buzz' is not a wave"},
        {"sound", "length 1\nmelody sine step 0.2 notes C4 H4\n",
         "content/sounds/broken.sound:2: 'H4' is not a note"},
        {"sound", "length 1\nmelody sine step 0.2 notes . - C4\n",
         "content/sounds/broken.sound:2: '-' holds a note, but no note"},
        {"sound", "layer noise\n", "content/sounds/broken.sound: a sound needs a 'length'"},
        {"sound", "length 1\nlayer noise filter notch 100\n",
         "content/sounds/broken.sound:2: a filter is low, high or band"},
        {"nav", "floor at 0 0 0\n", "content/navmesh/broken.nav:1: a floor needs 'at' and 'size'"},
        {"nav", "area Lava\n", "content/navmesh/broken.nav:1: there is no area 'Lava'"},
        {"nav", "box at 0 0 0 size 1 1 1\n", "content/navmesh/broken.nav: "},
        {"nav", "define Water cost 3\nwater level -1 floor 0 area Water\n",
         "content/navmesh/broken.nav:2: the water's floor lies above its level"},
        {"nav", "water level -1 floor -2\n",
         "content/navmesh/broken.nav:1: water is written 'water level L floor F area NAME'"},
        {"nav", "scene ../../secret\n", "content/navmesh/broken.nav:1: '../../secret' is not a scene name"},
        {"nav", "scene no_such_arena\n", "content/scenes/no_such_arena.json"},
        {"bundle", "models/a.glb\n../../etc/passwd\n",
         "content/bundles/broken.bundle:2: '../../etc/passwd' is not a content name"},
        {"bundle", "/etc/passwd\n", "content/bundles/broken.bundle:1: '/etc/passwd' is not a content name"},
        {"bundle", "a.wav\na.wav\n", "content/bundles/broken.bundle:2: 'a.wav' is listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Parse(c);
            // Records the failure without leaving the loop, so one source that is wrongly accepted
            // does not hide the cases after it.
            ADD_FAILURE() << "no error";
        } catch (const BakeError& e) {
            // rfind with position 0 can match only at the very start, so this is a prefix test.
            // The expected text may stop before the message does, as the bare "broken.nav: " case
            // relies on.
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace bake
