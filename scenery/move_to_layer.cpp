/*
 * Assigns the layer once, at creation, walking down the object tree when children are included.
 */
#include "scenery/move_to_layer.h"

#include "core/scene_object.h"

namespace he {

namespace {
// Sets the object itself, then recurses into each child, so grandchildren at any depth are
// reached; a leaf ends the recursion.
void set_layer_of_tree(SceneObject& o, int layer) {
    o.set_layer(layer);
    for (SceneObject* child : o.children()) set_layer_of_tree(*child, layer);
}
}  // namespace

void MoveToLayer::on_create() {
    object().set_layer(layer);
    if (alsoMoveChildren) set_layer_of_tree(object(), layer);
}

void MoveToLayer::describe(ClassBuilder<MoveToLayer>& c) {
    c.field("layer", &MoveToLayer::layer).field("alsoMoveChildren", &MoveToLayer::alsoMoveChildren);
}

HE_REGISTER_SCRIPT(MoveToLayer);

}  // namespace he
