// The scene controller lives here (being written).
