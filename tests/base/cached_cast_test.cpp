#include "base/cached_cast.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace {

struct Root {
    virtual ~Root() = default;
};
struct IShape {
    virtual ~IShape() = default;
};
struct IColour {
    virtual ~IColour() = default;
};
struct IMissing {
    virtual ~IMissing() = default;
};

// Several bases, so that the interfaces lie away from the start of the object.
struct Square : Root, IShape, IColour {
    int side = 2;
};

// A virtual base sits elsewhere in each class that derives from it.
struct Tagged : Root, virtual IShape {
    /// Casts the object makes of itself while it is built and taken down.
    static inline std::function<void(Root*)> seen;
    Tagged() {
        if (seen)
            seen(this);
    }
    ~Tagged() override {
        if (seen)
            seen(this);
    }
};
struct Padding {
    virtual ~Padding() = default;
    double filler[5] = {};
};
struct Marked : Padding, Tagged, IColour {};

// The same base twice: a cast to it is ambiguous from the whole, not from one part.
struct Left : Root {};
struct Right : Root {};
struct Both : Left, Right {};

template <class T, class S>
void ExpectSameAsDynamicCast(S* from) {
    // Twice: the first answer is worked out and kept, the second read back.
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(base::CachedDynamicCast<T>(from), dynamic_cast<T*>(from)) << "pass " << pass;
}

TEST(CachedCast, AnswersAsDynamicCastForSeveralAndVirtualBasesAndRepeatedOnes) {
    Square square;
    Root* root = &square;
    ExpectSameAsDynamicCast<IShape>(root);
    ExpectSameAsDynamicCast<IColour>(root);
    ExpectSameAsDynamicCast<IMissing>(root);
    ExpectSameAsDynamicCast<Square>(root);
    ExpectSameAsDynamicCast<const IColour>(static_cast<const Root*>(root));
    EXPECT_EQ(base::CachedDynamicCast<Square>(root)->side, 2);
    // A cross cast from one interface to another.
    ExpectSameAsDynamicCast<IColour>(static_cast<IShape*>(&square));

    Marked marked;
    Tagged tagged;
    for (Root* each : {static_cast<Root*>(&marked), static_cast<Root*>(&tagged)}) {
        ExpectSameAsDynamicCast<IShape>(each);
        ExpectSameAsDynamicCast<IColour>(each);
        ExpectSameAsDynamicCast<Marked>(each);
    }

    Both both;
    Root* left = static_cast<Left*>(&both);
    Root* right = static_cast<Right*>(&both);
    ExpectSameAsDynamicCast<Right>(left);
    ExpectSameAsDynamicCast<Left>(right);
    ExpectSameAsDynamicCast<Both>(right);
    EXPECT_EQ(base::CachedDynamicCast<Root>(static_cast<Left*>(&both)), left);

    EXPECT_EQ(base::CachedDynamicCast<IShape>(static_cast<Root*>(nullptr)), nullptr);
}

TEST(CachedCast, AnObjectBeingBuiltOrTakenDownIsCastAsWhatItIsThen) {
    // While Tagged is built as a part of Marked, its virtual base lies where Marked puts
    // it; a plain Tagged puts it elsewhere. Each stage gets its own answer.
    int checked = 0;
    Tagged::seen = [&checked](Root* self) {
        ExpectSameAsDynamicCast<IShape>(self);
        ExpectSameAsDynamicCast<IColour>(self);
        ++checked;
    };
    {
        Tagged first;
        Marked second;
        Tagged third;
        ExpectSameAsDynamicCast<IShape>(static_cast<Root*>(&first));
        ExpectSameAsDynamicCast<IShape>(static_cast<Root*>(&second));
        ExpectSameAsDynamicCast<IColour>(static_cast<Root*>(&second));
    }
    Tagged::seen = nullptr;
    EXPECT_EQ(checked, 6);
}

template <int N>
struct Numbered : Root, IShape {};

template <int... N>
void CastEach(std::integer_sequence<int, N...>) {
    (ExpectSameAsDynamicCast<IShape>(static_cast<Root*>(std::make_unique<Numbered<N>>().get())), ...);
    (ExpectSameAsDynamicCast<IColour>(static_cast<Root*>(std::make_unique<Numbered<N>>().get())), ...);
}

TEST(CachedCast, ManyClassesEachGetTheirOwnAnswer) {
    CastEach(std::make_integer_sequence<int, 100>{});
}

TEST(CachedCast, EachThreadKeepsItsOwnAnswers) {
    Marked marked;
    Square square;
    auto cast = [&] {
        for (int i = 0; i < 1000; ++i) {
            ExpectSameAsDynamicCast<IShape>(static_cast<Root*>(&marked));
            ExpectSameAsDynamicCast<IShape>(static_cast<Root*>(&square));
        }
    };
    std::thread other(cast);
    cast();
    other.join();
}

}  // namespace
