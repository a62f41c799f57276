#pragma once

namespace hq {

struct ProgramState;
struct StateChange;

// The edit lock says the map in memory is being edited: while it is on, the map
// file list is out of reach and "Reset Edit Map" is shown.

// Every press on the map: hides the map file list and sets the lock.
void lockForEditing(ProgramState& state);

// The layer toggles keep the file list hidden while the lock is on.
void reassertEditLock(ProgramState& state);

// "Reset Edit Map": releases the lock, brings back the file list and the terrain
// list, hides the legend and clears the selection (count and anchor stay).
StateChange resetEditMap(ProgramState& state);

// A click where the map file list lies while the edit lock hides it: the status
// line says why it is hidden and how to get it back. Nothing otherwise.
StateChange clickOnHiddenMapList(const ProgramState& state);

} // namespace hq
