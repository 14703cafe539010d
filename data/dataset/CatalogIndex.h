#pragma once

/// The catalogue list reads every column but the picture, in the order
/// "Socket;PowerLED;ID". An index that holds those columns in that order lets
/// SQLite read the list from the index alone, without walking each picture's
/// overflow pages to reach the columns stored after it. A catalogue without
/// it still opens, by the table.
inline constexpr char kCatalogListIndexSql[] =
    "CREATE INDEX IF NOT EXISTS ProductsList ON Products "
    "(Socket, PowerLED, ID, Building, SKU, Name, MoreInfo, Lumens, LumensCalc, Color)";
