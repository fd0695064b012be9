export type SettingsSection = 'identite' | 'visuels' | 'orientation' | 'affichage';
/** What the screen shows: every section, or one of them. */
export type SectionChoice = 'tous' | SettingsSection;

export const SETTINGS_TABS: readonly { section: SettingsSection; libelle: string }[] = [
  { section: 'identite', libelle: 'Identité' },
  { section: 'visuels', libelle: 'Visuels A4' },
  { section: 'orientation', libelle: 'Orientation' },
  { section: 'affichage', libelle: 'Affichage' },
];

/** Pressing a tab shows its section alone; pressing the selected tab again shows all. */
export function pressTab(current: SectionChoice, pressed: SettingsSection): SectionChoice {
  return current === pressed ? 'tous' : pressed;
}

export function sectionShown(choice: SectionChoice, section: SettingsSection): boolean {
  return choice === 'tous' || choice === section;
}
