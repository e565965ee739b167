// The small modal dialogs that change one field of a simulator unit: number editors, list
// choosers, the friendly-code chooser and the weapon dialogs. Each stores through the unit's
// setters, which mark it changed; Cancel leaves the unit as it was unless said otherwise.
//
// Nothing an editor stores is refused when the setup is saved and loaded again or taken by the
// combat engines: beam and launcher counts stay within 0..20 (and the hull's maximum), fighter
// bays within 0..50, and a weapon's type is 1..10 whenever its count is not 0. A ship whose hull
// the current ship list does not have gets no crew or weapon dialog until a hull of the current
// list is chosen.
#pragma once

class GSimObject;
class GSimShip;

// 'n': "Set Ship Name", up to 20 characters.
void editShipName(GSimShip& ship);
// 'i': "Set Id", 1 to 999; an id another ship of sim_state has is refused with a message, and
// the dialog comes back with it.
void editShipId(GSimShip& ship);
// 'd': "Set Damage", 0 to the unit's maximum damage; lowers the shield to the maximum shield
// the new damage leaves.
void editShipDamage(GSimShip& ship);
// 's': "Set Shield Level", 0 to the maximum shield.
void editShipShield(GSimShip& ship);
// 'm': "Set Mass", 1 to 10000; custom ships only.
void editShipMass(GSimShip& ship);
// 'c': "Set Crew", 1 to the hull's crew (10000 for a custom ship).
void editShipCrew(GSimShip& ship);
// 't': "Set Hull Type", "Custom Ship" or a hull of the ship list. With chooseOwner (a ship just
// inserted) a new real hull that exactly one player's truehull row holds makes that player the
// owner and resets the friendly code to "???".
void editShipHullType(GSimShip& ship, bool chooseOwner);
// 'o': "Set Owner", players 1 to 12; for ships and the planet.
void editUnitOwner(GSimObject& unit);
// 'e': "Set Engine Type", engines 1 to 9.
void editShipEngine(GSimShip& ship);
// 'l': "Set Experience Level", 0 to the host configuration's number of levels.
void editShipLevel(GSimShip& ship);
// 'a': "Set Aggressiveness"; kill and no fuel also uncloak the ship.
void editShipAggressiveness(GSimShip& ship);
// 'f': "Set Friendly Code" over the ship codes of the global list (capital-ship codes only for
// an armed ship).
void editShipFriendlyCode(GSimShip& ship);
// '1': "Set Primary Weapon", beam type and count.
void editPrimaryWeapon(GSimShip& ship);
// '2': "Set Secondary Weapon": launchers or fighters and ammunition for a custom ship; for a
// carrier hull its bays at once, then the number of fighters; for other hulls launcher type,
// count and torpedoes.
void editSecondaryWeapon(GSimShip& ship);

// GSimShip::setHullType, then counts the hull lists beyond what setups and engines take brought
// down to 20 beams, 20 launchers and 50 bays. The hull must be 0 or one of the ship list.
void applyHullType(GSimShip& ship, int hull);
