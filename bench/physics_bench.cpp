// A physics step with six ragdolls, standing (kinematic, following their moving figures)
// and falling (dynamic), against a bare Bullet world stepping copies of the same bodies,
// shapes, joints and ground without our components. Both step in turn inside one loop,
// so the "ratio" counter (ours over bare) compares them under the same machine load.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "tests/engine/physics/fighter_figure.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kFighters = 6;
constexpr double kStep = 0.02;
constexpr int kFallSteps = 100;  // two seconds of falling, then set up again

// Six fighters stand two units apart and centred on x = 0: index 0 gives -5 and index 5 gives 5,
// well inside the ground, which is 40 wide.
float StandX(int i) { return -5.0f + 2.0f * static_cast<float>(i); }

// Ours: six fighters with ragdolls on a ground box.
struct Stage {
    Stage() {
        eng::Log::SetConsoleEnabled(false);
        auto& ground = eng::SceneObject::Create("Ground");
        // The box is 1 high, so a centre at y = -0.5 puts its top at y = 0, the height the
        // fighters are placed at.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<eng::physics::BoxCollider>().SetSize({40, 1, 40});
        for (int i = 0; i < kFighters; ++i) {
            fighters.push_back(&dwtest::MakeFighterFigure({StandX(i), 0, 0}));
            ragdolls.push_back(&fighters.back()->AddComponent<eng::physics::Ragdoll>());
        }
        world = &eng::physics::PhysicsWorld::For(engine);
        world->Step(kStep);  // everything joins, the joints are made
    }
    // The figures sway as an animation would move them.
    void Sway(double t) {
        // The position is set from StandX each time, not added to the last one, so the sway stays
        // within 0.05 of the standing place however long the benchmark runs.
        for (int i = 0; i < kFighters; ++i) {
            fighters[i]->GetTransform().SetPosition({StandX(i) + 0.05f * static_cast<float>(std::sin(t * 3)), 0, 0});
        }
    }
    void LetGo(bool go) {
        for (auto* r : ragdolls) {
            r->SetRagdollActive(go);
            // The same impulse as in Bare::LetGo; the two must stay equal, or the two worlds fall
            // differently and the ratio loses its meaning.
            if (go) r->PartBody("Spine")->AddImpulse({0, 0, 20});
        }
    }

    eng::Engine engine;
    std::vector<eng::SceneObject*> fighters;
    std::vector<eng::physics::Ragdoll*> ragdolls;
    eng::physics::PhysicsWorld* world = nullptr;
};

// The same bodies in a Bullet world of their own: shapes shared, everything else copied.
struct Bare {
    struct Body {
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        btTransform rest;
        // Kept here because Add sets the Bullet body's own mass to 0 while it is kinematic; this
        // is what it gets back when it turns dynamic.
        float mass = 1;
        bool spine = false;
    };

    // The source world must already have been stepped, so that its bodies and joints exist to be
    // copied. It must also outlive this one's use, since the collision shapes are shared.
    explicit Bare(btDiscreteDynamicsWorld& from) {
        world.setGravity(from.getGravity());
        // Maps each original to its copy, so that the joints, which name the originals, can be
        // tied to the copies further down.
        std::map<const btCollisionObject*, btRigidBody*> copies;
        std::map<const eng::SceneObject*, std::vector<btRigidBody*>> figures;
        auto& objects = from.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* o = objects[i];
            const btRigidBody* original = btRigidBody::upcast(o);
            // Only a body with user index 1 is taken to have a Rigidbody behind its user pointer,
            // which the cast below relies on. Everything else, such as the ground, is copied as a
            // static object.
            if (original == nullptr || original->getUserIndex() != 1) {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
                copy->setWorldTransform(o->getWorldTransform());
                world.addCollisionObject(copy.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                statics.push_back(std::move(copy));
                continue;
            }
            const auto* component = static_cast<const eng::physics::Rigidbody*>(original->getUserPointer());
            Body b;
            b.rest = original->getWorldTransform();
            b.mass = component->Mass();
            b.spine = component->GameObject().Name() == "Spine";
            b.motion = std::make_unique<btDefaultMotionState>(b.rest);
            btCollisionShape* shape = const_cast<btCollisionShape*>(original->getCollisionShape());
            b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(b.mass, b.motion.get(), shape));
            b.body->setDamping(original->getLinearDamping(), original->getAngularDamping());
            // These raw pointers survive the move of b into the vector, because the body itself
            // lives on the heap and only its owner moves.
            copies[original] = b.body.get();
            figures[&component->GameObject().Root()].push_back(b.body.get());
            bodies.push_back(std::move(b));
        }
        // Parts of one figure ignore each other, pair by pair and in both directions; four parts
        // would make six pairs. Parts of different figures can still collide once they are
        // dynamic.
        for (auto& [root, parts] : figures) {
            for (std::size_t i = 0; i < parts.size(); ++i) {
                for (std::size_t j = i + 1; j < parts.size(); ++j) {
                    parts[i]->setIgnoreCollisionCheck(parts[j], true);
                    parts[j]->setIgnoreCollisionCheck(parts[i], true);
                }
            }
        }
        for (auto& b : bodies) Add(b, true);
        for (int i = 0; i < from.getNumConstraints(); ++i) {
            // The cast is unchecked: every constraint in the source world has to be a cone twist,
            // and both its bodies must be among the copies.
            auto* c = static_cast<btConeTwistConstraint*>(from.getConstraint(i));
            auto joint = std::make_unique<btConeTwistConstraint>(*copies[&c->getRigidBodyA()], *copies[&c->getRigidBodyB()],
                                                                 c->getAFrame(), c->getBFrame());
            joint->setLimit(c->getSwingSpan1(), c->getSwingSpan2(), c->getTwistSpan());
            world.addConstraint(joint.get(), true);
            joints.push_back(std::move(joint));
        }
    }

    // The body must not be in the world at this point: its mass, flags and collision filter change
    // together, and LetGo removes it first.
    void Add(Body& b, bool kinematic) {
        btRigidBody& body = *b.body;
        if (kinematic) {
            body.setMassProps(0, {0, 0, 0});
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A sleeping kinematic body would no longer be moved along with its motion state.
            body.forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(&body, btBroadphaseProxy::KinematicFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::KinematicFilter ^ btBroadphaseProxy::StaticFilter);
        } else {
            btVector3 inertia(0, 0, 0);
            body.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
            // A mass above zero also clears the static flag that setMassProps(0) had set.
            body.setMassProps(b.mass, inertia);
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.forceActivationState(ACTIVE_TAG);
            // This comes after the mass and flags, because addRigidBody hands the world's gravity
            // only to a body that is neither static nor kinematic.
            world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
        body.updateInertiaTensor();
    }

    void Sway(double t) {
        const btVector3 offset(0.05f * static_cast<float>(std::sin(t * 3)), 0, 0);
        // Only the motion states are written; Bullet reads a kinematic body's pose from there
        // during the step.
        for (auto& b : bodies) b.motion->setWorldTransform(btTransform(b.rest.getBasis(), b.rest.getOrigin() + offset));
    }

    void LetGo(bool go) {
        for (auto& b : bodies) {
            world.removeRigidBody(b.body.get());
            if (!go) {
                // The pose is held in three places and all go back to rest. With a stale motion
                // state, the body, kinematic again, would jump to where it had fallen.
                b.body->setWorldTransform(b.rest);
                b.body->setInterpolationWorldTransform(b.rest);
                b.motion->setWorldTransform(b.rest);
                b.body->setLinearVelocity({0, 0, 0});
                b.body->setAngularVelocity({0, 0, 0});
            }
            Add(b, !go);
            // The impulse has to follow Add, since a body with mass 0 does not respond to it.
            if (go && b.spine) b.body->applyCentralImpulse({0, 0, 20});
        }
    }

    // Zero substeps makes Bullet take one step of exactly kStep, with no leftover time carried
    // over or interpolated.
    void Step() { world.stepSimulation(static_cast<btScalar>(kStep), 0); }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<Body> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btConeTwistConstraint>> joints;
};

// Times are totals over all steps. With 300 µs against 200 µs over 100 steps, the counters show 3,
// 2 and a ratio of 1.5.
void Report(benchmark::State& state, Clock::duration ours, Clock::duration bare, double steps, const Bare& b) {
    state.counters["ours_us"] = std::chrono::duration<double, std::micro>(ours).count() / steps;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / steps;
    state.counters["ratio"] = static_cast<double>(ours.count()) / static_cast<double>(bare.count());
    state.counters["bodies"] = static_cast<double>(b.bodies.size());
    state.counters["joints"] = static_cast<double>(b.joints.size());
}

void BM_StandingRagdollsOverBare(benchmark::State& state) {
    Stage stage;
    Bare bare(stage.world->Bullet());
    Clock::duration ours{}, bareTime{};
    double t = 0;
    for (auto _ : state) {
        t += kStep;
        const auto t0 = Clock::now();
        stage.Sway(t);
        stage.world->Step(kStep);
        // One reading ends our share and starts the bare one. Moving the figures counts on both
        // sides.
        const auto t1 = Clock::now();
        bare.Sway(t);
        bare.Step();
        const auto t2 = Clock::now();
        ours += t1 - t0;
        bareTime += t2 - t1;
    }
    Report(state, ours, bareTime, static_cast<double>(state.iterations()), bare);
}
BENCHMARK(BM_StandingRagdollsOverBare)->Unit(benchmark::kMicrosecond);

// One iteration: all six let go and fall for two seconds; setting them up again is not timed.
void BM_FallingRagdollsOverBare(benchmark::State& state) {
    Stage stage;
    Bare bare(stage.world->Bullet());
    Clock::duration ours{}, bareTime{};
    for (auto _ : state) {
        stage.LetGo(true);
        bare.LetGo(true);
        for (int i = 0; i < kFallSteps; ++i) {
            const auto t0 = Clock::now();
            stage.world->Step(kStep);
            const auto t1 = Clock::now();
            bare.Step();
            const auto t2 = Clock::now();
            ours += t1 - t0;
            bareTime += t2 - t1;
        }
        // The reset and one step to settle it fall outside the clock readings, so the counters
        // leave them out, though the library's own time per iteration includes them.
        stage.LetGo(false);
        stage.world->Step(kStep);
        bare.LetGo(false);
        bare.Step();
    }
    // Each iteration holds kFallSteps timed steps, so five iterations divide the totals by 500.
    Report(state, ours, bareTime, static_cast<double>(state.iterations()) * kFallSteps, bare);
}
BENCHMARK(BM_FallingRagdollsOverBare)->Unit(benchmark::kMillisecond);

}  // namespace
