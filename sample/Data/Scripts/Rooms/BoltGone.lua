-- Quillmere sample game: the bolt's kill script (Bolt.lua): it hit an enemy and is gone from the
-- next tick on, so the next jump makes a new one.
Bolt = nil
