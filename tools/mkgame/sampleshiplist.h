// The ship list and race names of velmor's sample game: components, hulls and races of velmor's
// own invention, written in the game's file formats.
#pragma once

#include <string>

// Writes "beamspec.dat", "torpspec.dat", "engspec.dat", "hullspec.dat", "truehull.dat" and
// "race.nm" into the folder (which must exist).
void writeSampleShipList(const std::string& dir);

// Hull numbers of the sample ship list, for the battles built on it.
enum SampleHull {
    hull_Skiff = 1,
    hull_Freighter,
    hull_Scout,
    hull_Frigate,
    hull_Destroyer,
    hull_Carrier,
    hull_Cruiser,
    hull_TorpedoBoat,
    hull_Battleship,
    hull_FleetCarrier,
    hull_Hauler,
    hull_Gunboat,
    hull_Dreadnought,
    hull_EscortCarrier,
    hull_Raider,
    hull_Lancer,
    NUM_SAMPLE_HULLS = hull_Lancer
};
