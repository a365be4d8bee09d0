#include <gtest/gtest.h>

#include <memory>

#include "core/lifecycle/ManagerSingleton.h"
#include "core/lifecycle/Singleton.h"

namespace vor {
namespace {

struct Plain : Singleton<Plain> {
    static inline int constructed = 0;
    Plain() { ++constructed; }
    int value = 0;
};

struct Library : Manager::Singleton<Library> {
    int value = 0;
};

TEST(Singleton, CreatedOnceOnFirstRead) {
    int before = Plain::constructed;
    Plain& a = Plain::Instance();
    Plain& b = Plain::GetInstance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Plain::constructed, before + 1);
    Plain::Instance();
    EXPECT_EQ(Plain::constructed, before + 1);
}

TEST(ManagerSingleton, SetInstanceReplacesAndAnEmptyValueMakesAFreshOne) {
    auto x = std::make_unique<Library>();
    x->value = 42;
    Library* raw = x.get();
    Library::SetInstance(std::move(x));
    EXPECT_EQ(&Library::Instance(), raw);
    EXPECT_EQ(Library::Instance().value, 42);
    Library::SetInstance(nullptr);
    EXPECT_NE(&Library::Instance(), nullptr);
    EXPECT_EQ(Library::Instance().value, 0) << "a new one";
}

} // namespace
} // namespace vor
