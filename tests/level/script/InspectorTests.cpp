/*
 * Checks the inspector, which turns a written path such as object, component and field into a
 * value from a running world, and the value type it returns. The fixture builds a small scene with
 * known positions, layers and tags and reads everything as text, so values and errors are compared
 * in the same way. The last test needs no world: it parses written values into the kind of an
 * actual one, compares the two and formats results.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/inspect/Inspector.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

struct Speedometer : Component {
    float speed = 2.5f;
};

class InspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each test of the fixture, so the same type and field are registered
        // repeatedly in one process, and Register has to accept that.
        Inspector::Register<Speedometer>("speed", [](const Speedometer& s) { return s.speed; });
        world.RegisterScene("Level", [](Scene&) {
            GameObject* storey = GameObject::Create("Storey 1");
            storey->transform()->setPosition({0, 3.5f, 0});
            GameObject* stair = GameObject::Create("Stair", storey->transform());
            // Relative to Storey 1 at height 3.5, so the stair's world position is (9.4, 3.5, 0)
            // while its local x stays 9.4. The tests read both.
            stair->transform()->setLocalPosition({9.4f, 0, 0});
            stair->setLayer(7);
            GameObject::Create("Closed")->SetActive(false);
            GameObject* cam = GameObject::Create("Main Camera");
            cam->setTag(Camera::kMainCameraTag);
            // 0x3F sets bits 0 to 5, and the shifts add 9 and 10, which is read back as 0-5,9-10.
            cam->AddComponent<Camera>()->settings.cullingMask = 0x3Fu | (1u << 9) | (1u << 10);
            GameObject::Create("Car")->AddComponent<Speedometer>();
        });
        world.LoadScene("Level");
        // This single step is why the tests expect a frameCount of 1.
        world.Step();
    }
    // Folds value and failure into one string, so a test that expects a value shows the
    // inspector's own error when the read fails.
    std::string Read(const std::string& path) {
        auto v = Inspector::Read(world, path);
        return v ? FormatValue(v.value()) : "error: " + v.error();
    }
    World world{std::make_unique<FixedStepClock>(1.0 / 60.0)};
};

TEST_F(InspectorTest, ResolvesObjectsByNamePathAndSceneAndReadsFields) {
    EXPECT_EQ(Read("Stair.transform.position"), "(9.4, 3.5, 0)");
    // The component may be written as transform or Transform, and slashes lead from parent to
    // child. The next line puts the scene's name in front.
    EXPECT_EQ(Read("Storey 1/Stair.Transform.localPosition.x"), "9.4");
    EXPECT_EQ(Read("Level/Storey 1/Stair.GameObject.layer"), "7");
    EXPECT_EQ(Read("Closed.GameObject.activeSelf"), "false");  // inactive objects are found too
    EXPECT_EQ(Read("Main Camera.Camera.visibleLayers"), "0-5,9-10");
    EXPECT_EQ(Read("Car.Speedometer.speed"), "2.5");
    EXPECT_EQ(Read("Time.frameCount"), "1");
    EXPECT_EQ(Read("Scene.active"), "Level");
}

TEST_F(InspectorTest, UnknownPartsAreNamedWithWhatIsKnown) {
    EXPECT_EQ(Read("Nobody.transform.position"), "error: 'Nobody.transform.position': no object 'Nobody'");
    EXPECT_EQ(Read("Stair.Camera.fieldOfView"),
              "error: 'Stair.Camera.fieldOfView': object 'Stair' has no Camera");
    // Only the start of the message is compared, so text after the list of fields does not matter
    // here.
    EXPECT_EQ(Read("Stair.Transform.speed")
                  .rfind("error: 'Stair.Transform.speed': Transform has no field 'speed' "
                         "(fields: eulerAngles, localPosition, localScale, lossyScale, position)",
                         0),
              0u);
    // The list of types is checked only up to Camera, because types registered by tests, such as
    // Speedometer, can follow it.
    EXPECT_NE(Read("Stair.Engine.x")
                  .find("no inspectable component type 'Engine' (types: GameObject, Transform, Camera"),
              std::string::npos);
    EXPECT_EQ(Read("Stair.GameObject.layer.x"), "error: 'Stair.GameObject.layer.x': .x needs a vector field");
    EXPECT_EQ(Read("Stair.transform.position.w"),
              "error: 'Stair.transform.position.w': unknown vector part 'w' (x, y or z)");
    EXPECT_EQ(Read("Time.clock"),
              "error: 'Time.clock': Time has no field 'clock' (fields: frameCount, time)");
    EXPECT_EQ(Read("Stair..position"), "error: 'Stair..position': empty part in the path");
    EXPECT_EQ(Read("Stair"), "error: 'Stair': expected OBJECT.COMPONENT.FIELD");
}

// A virtual object named like a scene object: two parts read the virtual field, three the
// object's component, unless the virtual object has the middle part as a vector field.
TEST_F(InspectorTest, AVirtualObjectNamedLikeASceneObjectLeavesTheObjectReadable) {
    Inspector::RegisterVirtual("Car", "parked", [] { return InspectValue(true); });
    // A vector, so that a third part can select one of its components: y reads 2.
    Inspector::RegisterVirtual("Car", "heading", [] { return InspectValue(Vector3{1, 2, 3}); });
    EXPECT_EQ(Read("Car.parked"), "true");
    EXPECT_EQ(Read("Car.heading.y"), "2");
    EXPECT_EQ(Read("Car.Speedometer.speed"), "2.5");
    EXPECT_EQ(Read("Car.transform.position"), "(0, 0, 0)");
}

// One row: the written text is parsed as the kind of the actual value and then compared with it.
struct Comparison {
    InspectValue actual;
    CompareOp op;
    const char* written;
    const char* outcome;  ///< "true", "false" or the error.
};

TEST(InspectValue, ParsesAsTheFieldsKindAndCompares) {
    // The float rows bracket the tolerance: a difference of 0.0004 or 0.0005 counts as equal,
    // 0.002 does not. Integers are exact and refuse 540.0 even though the number is the same.
    const Comparison cases[] = {
        {540, CompareOp::Equal, "540", "true"},
        {540, CompareOp::Greater, "+539", "true"},
        {540, CompareOp::Less, "540", "false"},
        {540, CompareOp::LessEqual, "540", "true"},
        {540, CompareOp::Equal, "540.0", "expected an integer, got '540.0'"},
        {3.5004f, CompareOp::Equal, "3.5", "true"},  // within the tolerance
        {3.502f, CompareOp::Equal, "3.5", "false"},
        {3.502f, CompareOp::GreaterEqual, "3.5", "true"},
        {3.4995f, CompareOp::Less, "3.5", "false"},  // equal within the tolerance is not less
        {true, CompareOp::Equal, "1", "true"},
        {false, CompareOp::NotEqual, "true", "true"},
        {true, CompareOp::Equal, "yes", "expected true or false, got 'yes'"},
        {std::string("0-7"), CompareOp::Equal, "0-7", "true"},
        {std::string("two words"), CompareOp::Equal, "\"two words\"", "true"},
        {std::string("A"), CompareOp::Less, "B", "operator < needs an int or float field, this is a string"},
        {Vector3{0, 3.5f, 0}, CompareOp::Equal, "(0, 3.5, 0)", "true"},
        {Vector3{0, 3.5f, 0}, CompareOp::Equal, "0 3.5 0.01", "false"},
        {Vector3{0, 3.5f, 0}, CompareOp::Equal, "0, 3.5", "expected a vector 'x y z', got '0, 3.5'"},
        {Vector3{0, 3.5f, 0}, CompareOp::Greater, "0 0 0",
         "operator > needs an int or float field, this is a vector"},
    };
    for (const Comparison& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.actual)) + " " + OpText(c.op) + " " + c.written);
        // A row can fail at two stages: here, when the text does not fit the kind, or in Compare,
        // when the kind does not support the operator, as with < on a string.
        auto expected = ParseValueLike(c.actual, c.written);
        std::string outcome;
        if (!expected) {
            outcome = expected.error();
        } else {
            auto holds = Compare(c.actual, c.op, expected.value());
            outcome = holds ? (holds.value() ? "true" : "false") : holds.error();
        }
        EXPECT_EQ(outcome, c.outcome);
    }
    // Compare converts nothing, so 1 and 1.0 do not match. Parsing the text like the actual value
    // is what gives both sides one kind.
    EXPECT_EQ(Compare(InspectValue(1), CompareOp::Equal, InspectValue(1.0f)).error(),
              "cannot compare an int with a float");
    // Negative zero loses its sign and 0.00001 is rounded away, so both print as 0.
    EXPECT_EQ(FormatValue(Vector3{1.25f, -0.0f, 1e-5f}), "(1.25, 0, 0)");
    EXPECT_EQ(FormatValue(0.1f), "0.1");
}

}  // namespace
}  // namespace Engine
