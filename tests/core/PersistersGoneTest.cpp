// The persisters system once one of its persisters has been destroyed on its own while the
// system lives on: it saves, resets and finds only the persisters left, and never reaches freed
// memory (the sanitizer build catches that).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/GamePersisters.h"
#include "core/IPersister.h"
#include "platform/Behaviour.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Serialization {
namespace {

// Writes down what it is asked to do, under its name.
class NamedPersister : public Platform::Behaviour, public IPersister {
public:
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void Save(IDataSerializer&) override { calls->push_back(name + ".save"); }
    void Reset(IDataSerializer&) override { calls->push_back(name + ".reset"); }
    void Init(IDataSerializer&) override { calls->push_back(name + ".init"); }
    void StartPersister(GamePersisters&) override { calls->push_back(name + ".start"); }
};

// A second kind, to be found by type.
class OtherPersister : public NamedPersister {};

struct PersisterCase {
    const char* name;
    std::vector<const char*> goneObjects;     // destroyed with everything on them
    std::vector<const char*> goneBehaviours;  // persisters destroyed alone, by name
    std::vector<std::string> saved;           // what SaveAll reaches, in order
    const char* foundOther;                   // the OtherPersister GetPersister finds, or none
};
void PrintTo(const PersisterCase& c, std::ostream* os) {
    *os << c.name;
}

class PersistersWithOneGone : public ::testing::TestWithParam<PersisterCase> {
protected:
    // Persisters: own (on the system's object), store (a child), other (an inactive grandchild).
    void SetUp() override {
        m_system = m_world.CreateObject("Persisters");
        m_persisters = m_system->AddBehaviour<GamePersisters>();
        Add(*m_system, "own");
        Platform::SceneObject* store = m_world.CreateObject("Store", m_system);
        Add(*store, "store");
        Platform::SceneObject* other = m_world.CreateObject("Other", store);
        other->SetActive(false);
        Add<OtherPersister>(*other, "other");
        m_persisters->InitSystem();
        ASSERT_EQ(m_calls, (std::vector<std::string>{"own.init", "store.init", "other.init", "own.start",
                                                     "store.start", "other.start"}));
        m_calls.clear();
    }
    template <class T = NamedPersister>
    void Add(Platform::SceneObject& o, const char* name) {
        T* p = o.AddBehaviour<T>();
        p->calls = &m_calls;
        p->name = name;
        m_byName.emplace_back(name, p);
    }
    NamedPersister* ByName(const std::string& name) const {
        for (const auto& [n, p] : m_byName)
            if (n == name) return p;
        return nullptr;
    }

    Platform::World m_world;
    Platform::SceneObject* m_system = nullptr;
    GamePersisters* m_persisters = nullptr;
    std::vector<std::string> m_calls;
    std::vector<std::pair<std::string, NamedPersister*>> m_byName;
};

TEST_P(PersistersWithOneGone, SavesResetsAndFindsOnlyThoseLeft) {
    const PersisterCase& c = GetParam();
    for (const char* path : c.goneObjects) {
        Platform::SceneObject* o = m_world.FindByPath(path);
        ASSERT_NE(o, nullptr) << path;
        o->Destroy();
    }
    for (const char* name : c.goneBehaviours) {
        NamedPersister* p = ByName(name);
        ASSERT_NE(p, nullptr) << name;
        p->Destroy();
    }
    m_world.Step(1.0f / 60.0f);
    ASSERT_EQ(m_world.FindByPath("Persisters"), m_system) << "the system lives on";

    m_persisters->SaveAll();
    EXPECT_EQ(m_calls, c.saved);
    m_calls.clear();
    m_persisters->ResetPersisters();
    std::vector<std::string> reset;
    for (std::string s : c.saved) reset.push_back(s.replace(s.size() - 4, 4, "reset"));
    EXPECT_EQ(m_calls, reset);

    OtherPersister* found = m_persisters->GetPersister<OtherPersister>();
    EXPECT_EQ(found, c.foundOther ? ByName(c.foundOther) : nullptr);
    std::size_t live = 0;
    for (const auto& p : m_persisters->Persisters()) live += p ? 1 : 0;
    EXPECT_EQ(live, c.saved.size());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Gone, PersistersWithOneGone,
    ::testing::Values(
        //            name              objects                     behaviours  saved                                       other
        PersisterCase{"NoneGone",       {},                         {},         {"own.save", "store.save", "other.save"},   "other"},
        PersisterCase{"InactiveChild",  {"Persisters/Store/Other"}, {},         {"own.save", "store.save"},                 nullptr},
        PersisterCase{"ChildAndBelow",  {"Persisters/Store"},       {},         {"own.save"},                               nullptr},
        PersisterCase{"OneOnItsObject", {},                         {"own"},    {"store.save", "other.save"},               "other"}),
    [](const ::testing::TestParamInfo<PersisterCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace Velmora::Serialization
