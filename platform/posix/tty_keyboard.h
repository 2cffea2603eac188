// What the terminal's keyboard offers the rest of our Linux layer beside
// the keys it gives the stand-in (BackendPollKey, BackendTakeKey).
#pragma once

// The terminal's descriptor while the program reads keys from it (it is in the
// foreground and switched key by key), for a wait that a key should end;
// otherwise -1.
int TerminalKeysDescriptor();
// 1 when the program has a controlling terminal, its keys read now or not.
int HasTerminal();
