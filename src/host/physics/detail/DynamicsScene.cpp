#include "host/physics/detail/DynamicsScene.h"

namespace host::bullet {

DynamicsScene::DynamicsScene(btOverlapFilterCallback& filter)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE, &boxTerrain_);
    dispatcher_->registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxTerrain_);
    // Drop pairs whose boxes no longer overlap in the next step instead of a tenth per step.
    broadphase_->m_cupdates = 100;
    // Static objects keep their boxes until we move them (and then update them ourselves).
    world_->setForceUpdateAllAabbs(false);
}

DynamicsScene::~DynamicsScene() {
    // The owners removed their objects already; the world goes before what it points to.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    configuration_.reset();
}

}  // namespace host::bullet
