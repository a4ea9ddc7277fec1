// The field codecs and the type table, below the JSON reader.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "stage/world/schema.h"

namespace {

/// A reader of one number, as a tool that builds data in memory might give it.
class NumberReader final : public stage::DataReader {
public:
    // Poses as a plain number: IsNumber is the one type query that says yes, and the other
    // accessors return empty values.
    explicit NumberReader(double value) : value_(value) {}
    bool IsNull() const override { return false; }
    bool IsBool() const override { return false; }
    bool IsNumber() const override { return true; }
    bool IsString() const override { return false; }
    bool IsArray() const override { return false; }
    bool IsObject() const override { return false; }
    bool Bool() const override { return false; }
    double Number() const override { return value_; }
    std::string String() const override { return {}; }
    std::size_t Size() const override { return 0; }
    std::unique_ptr<stage::DataReader> At(std::size_t) const override { return nullptr; }
    std::unique_ptr<stage::DataReader> Member(std::string_view) const override { return nullptr; }
    std::vector<std::string> MemberNames() const override { return {}; }
    // The fixed source and place give the prefix "memory: /value: ", which the test compares word
    // for word.
    [[noreturn]] void Fail(const std::string& message) const override {
        throw stage::SceneError("memory", "/value", message);
    }
    // Deferred work is dropped, since number fields have no references to resolve later.
    void Defer(std::function<void(stage::ReferenceResolver&)>) const override {}
    // No stage exists here. A codec that asked for one would raise something other than the
    // SceneError the checks expect.
    stage::Stage& GetStage() const override { throw std::logic_error("no stage"); }

private:
    double value_;
};

// Backed by one byte, so the 300 read below is past its top value of 255.
enum class Small : std::uint8_t { A, B };

TEST(FieldCodecs, NumbersMustBeFiniteAndFitTheirField) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf}) {
        float f = 0;
        double d = 0;
        int i = 0;
        EXPECT_THROW(stage::ReadField(NumberReader(bad), f), stage::SceneError) << bad;
        EXPECT_THROW(stage::ReadField(NumberReader(bad), d), stage::SceneError) << bad;
        EXPECT_THROW(stage::ReadField(NumberReader(bad), i), stage::SceneError) << bad;
    }
    std::uint8_t byte = 0;
    // Converting an out-of-range double to an integer is undefined in C++, so the range has to be
    // checked before the cast. 256 and -1 lie just outside a byte, and 255 is the last value that
    // fits.
    EXPECT_THROW(stage::ReadField(NumberReader(256), byte), stage::SceneError);
    EXPECT_THROW(stage::ReadField(NumberReader(-1), byte), stage::SceneError);
    stage::ReadField(NumberReader(255), byte);
    EXPECT_EQ(byte, 255);
    std::int64_t big = 0;
    // This is 2^53, up to which a double holds every whole number exactly.
    stage::ReadField(NumberReader(9007199254740992.0), big);
    EXPECT_EQ(big, 9007199254740992);
    // The literal rounds up to 2^63, one more than an int64 can hold. Comparing with the int64
    // maximum converted to double would let it through, because that rounds to 2^63 as well.
    EXPECT_THROW(stage::ReadField(NumberReader(9223372036854775807.0), big), stage::SceneError);
    Small small = Small::A;
    EXPECT_THROW(stage::ReadField(NumberReader(300), small), stage::SceneError);
    stage::ReadField(NumberReader(1), small);
    EXPECT_EQ(small, Small::B);
    float f = 0;
    // The largest float is about 3.4e38, so 1e39 is finite as a double but does not fit.
    EXPECT_THROW(stage::ReadField(NumberReader(1e39), f), stage::SceneError);
    double d = 0;
    stage::ReadField(NumberReader(1e39), d);  // a double field may hold it
    EXPECT_EQ(d, 1e39);
    // The loop above already shows that NaN into a float throws; this catches the error to read
    // its place and text.
    try {
        stage::ReadField(NumberReader(nan), f);
    } catch (const stage::SceneError& e) {
        EXPECT_EQ(e.Place(), "/value");
        EXPECT_STREQ(e.what(), "memory: /value: expected a finite number");
    }
}

class Registered : public stage::Component {
public:
    static void Describe(stage::Schema<Registered>&) {}
};
// AddComponentType refuses a name it already holds, so this one must differ from the others
// registered in the same program.
const bool registered = stage::RegisterComponent<Registered>("FieldCodecsRegistered");

TEST(TypeTable, FindsByNameAndTypeAndRefusesANameTwice) {
    ASSERT_TRUE(registered);
    const stage::ComponentType* byName = stage::FindComponentType("FieldCodecsRegistered");
    ASSERT_NE(byName, nullptr);
    // Both lookups must give the same entry, not two equal ones.
    EXPECT_EQ(byName, stage::FindComponentType(typeid(Registered)));
    EXPECT_EQ(stage::FindComponentType("FieldCodecsUnknown"), nullptr);
    // Only the name is filled in, which is enough for the table to refuse it.
    stage::ComponentType again;
    again.name = "FieldCodecsRegistered";
    EXPECT_THROW(stage::AddComponentType(again), std::logic_error);
    // The refused entry must neither replace nor move the first one.
    EXPECT_EQ(stage::FindComponentType("FieldCodecsRegistered"), byName);
}

}  // namespace
