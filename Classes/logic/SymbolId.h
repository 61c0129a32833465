#pragma once

// Symbol identifiers shared by reel generation, evaluation and the spin round. They are
// the "key" values of the configuration's "symbolConfigs" entries and of a room's
// "symbolsArray".
namespace SymbolId {

constexpr int TreasureChest = 1;  // middle reel only, at most one per window
constexpr int Jackpot = 2;        // substitutes until the room's jackpot is triggered
constexpr int BonusPoolFirst = 3;
constexpr int BonusPoolLast = 7;
constexpr int MiniGame = 8;
constexpr int Wild = 9;
constexpr int Scatter = 10;
constexpr int FirstRegular = 11;  // this and every higher id pays on a line

constexpr bool isBonusPool(int id) { return id >= BonusPoolFirst && id <= BonusPoolLast; }
constexpr bool isRegular(int id) { return id >= FirstRegular; }

// Marks a cell that holds nothing of interest (bonus-pool grid, positions off a win).
constexpr int None = -99;

}  // namespace SymbolId
