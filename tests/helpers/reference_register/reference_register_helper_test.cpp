/*
 * Loads two scenes in turn to check that one register object outlives a scene change, and
 * separately checks the conversions between plain float arrays and the stage's vector types. The
 * fixture only writes scene text into the stage's content, so a test has to load a scene before
 * the register exists. The conversion test needs no stage.
 */
#include <gtest/gtest.h>

#include "core/kestrane_exception.h"
#include "helpers/maths/stage_transformation_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace helpers = varnholt::kestrane::core::stage_helpers;

namespace {

class ReferenceRegister : public ::testing::Test {
protected:
    ReferenceRegister() {
        stage.GetContent().AddText("scenes/preload.json", R"({"objects": [
            {"name": "Register", "components": [{"type": "ReferenceRegisterHelper"}]},
            {"name": "Quality", "components": [{"type": "QualitySettingsHelper", "fields": {"lodBias": 0.5}}]}]})");
        stage.GetContent().AddText("scenes/menu.json", R"({"objects": [
            {"name": "Second Register", "components": [{"type": "ReferenceRegisterHelper"}]}]})");
    }
    stage::Stage stage;
};

TEST_F(ReferenceRegister, FirstRegisterIsKeptAcrossLoadsAndLaterCopiesDestroyThemselves) {
    stage.GetScenes().LoadNow("preload");
    helpers::ReferenceRegisterHelper* first = helpers::ReferenceRegisterHelper::Instance(stage);
    ASSERT_NE(first, nullptr);
    base::Ref<helpers::ReferenceRegisterHelper> firstRef(first);
    EXPECT_EQ(stage.FindObjectOfType<helpers::QualitySettingsHelper>()->lodBias, 0.5f);
    EXPECT_EQ(first->GetUserDataHelper(), nullptr);  // a slot nobody filled

    stage.GetScenes().LoadNow("menu");  // a single load: preload goes, the register stays
    stage.Tick(1.0f / 60);
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(helpers::ReferenceRegisterHelper::Instance(stage), first);
    EXPECT_EQ(stage.Find("Second Register"), nullptr);
    // With the quality settings gone, the menu load did replace preload, so the register outlived
    // its own scene and was not simply left in one still loaded.
    EXPECT_EQ(stage.FindObjectOfType<helpers::QualitySettingsHelper>(), nullptr);
    EXPECT_EQ(stage.FindObjectsOfType<helpers::ReferenceRegisterHelper>().size(), 1u);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

TEST(StageTransformationHelper, ConversionsAndDirections) {
    varnholt::core::stage::StageTransformationHelper convert;
    EXPECT_THROW(convert.GetVector3({}), varnholt::kestrane::core::KestraneException);
    const float xyz[] = {1, 2, 3};
    EXPECT_EQ(convert.GetVector3(xyz), stage::Vec3(1, 2, 3));

    std::array<float, 3> into{};
    std::array<float, 3>& written = convert.GetXYZ(stage::Vec3(4, 5, 6), into);
    EXPECT_EQ(&written, &into);
    EXPECT_EQ(into, (std::array<float, 3>{4, 5, 6}));

    const stage::Vec3 here(1, 1, 1);
    EXPECT_EQ(convert.GetDirection(here, here), stage::Vec3(0));
    // 1 + 1e-6 still differs from 1 in a float, so the zero comes from a cutoff in GetDirection
    // and not from rounding. An offset of 1e-4 is already normalised to length 1, which puts the
    // cutoff between the two.
    EXPECT_EQ(convert.GetDirection(here + stage::Vec3(1e-6f, 0, 0), here), stage::Vec3(0));
    EXPECT_NEAR(glm::length(convert.GetDirection(here + stage::Vec3(1e-4f, 0, 0), here)), 1.0f, 1e-4f);

    const auto xyzw = convert.GetXYZW(convert.GetQuaternion({0, 0.6f, 0, 0.8f}));
    EXPECT_EQ(xyzw, (std::array<float, 4>{0, 0.6f, 0, 0.8f}));
    // A quarter turn about +y carries +z onto +x. The angle is in degrees: read as radians, 90
    // would give about 0.894 for x.
    const auto turned = convert.RotateXYX({0, 0, 1}, stage::Vec3(0, 1, 0), 90);
    EXPECT_NEAR(turned[0], 1.0f, 1e-5f);
    EXPECT_NEAR(turned[2], 0.0f, 1e-5f);
}

}  // namespace
