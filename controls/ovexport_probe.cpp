// The only source of the probe modules that check what the controls export;
// everything else comes from the library linked whole into them.
