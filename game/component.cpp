// The common base of every ship list component.
#include "game/component.h"

GComponent::~GComponent() = default;

GWeapon::~GWeapon() = default;
