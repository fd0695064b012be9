import type { FieldDefinition } from '../../modules/types';
import { optimisedLabels, type OptimisedLabel } from './labels';
import { phoneColumns, type PhoneColumn } from './phone';
import type { WidthProfile } from './profiles';
import { desktopLayout, type DesktopFieldLayout } from './rows';

/** Everything the form needs to place and label one field. */
export interface FieldLayout {
  cle: string;
  label: OptimisedLabel;
  desktop: DesktopFieldLayout;
  phone: PhoneColumn;
}

/** The layout of a whole form, fields in definition order. */
export function formLayout(
  champs: readonly FieldDefinition[],
  devise?: string | null,
): FieldLayout[] {
  const labels = optimisedLabels(champs, devise);
  const desktop = desktopLayout(champs);
  const phone = phoneColumns(champs, labels);
  return champs.map((f, i) => ({
    cle: f.cle,
    label: labels[i],
    desktop: desktop[i],
    phone: phone[i],
  }));
}

/** Placement of a field that has no computed layout. */
const UNPLACED: { profil: WidthProfile; pourcentage: number; ligneIndex: number } = {
  profil: 'modere',
  pourcentage: 25,
  ligneIndex: 0,
};

/** Attributes and style variable of a field's container, read by the style sheet. */
export interface FieldContainerProps {
  'data-ratio-pct': string;
  'data-profil-largeur': WidthProfile;
  'data-ligne-form': string;
  'data-mob-col': PhoneColumn;
  style: { '--orvane-ratio': string };
}

export function fieldContainerProps(layout?: Pick<FieldLayout, 'desktop' | 'phone'>) {
  const desktop = layout?.desktop ?? UNPLACED;
  const props: FieldContainerProps = {
    'data-ratio-pct': String(desktop.pourcentage),
    'data-profil-largeur': desktop.profil,
    'data-ligne-form': String(desktop.ligneIndex),
    'data-mob-col': layout?.phone ?? 'full',
    style: { '--orvane-ratio': `${desktop.pourcentage}%` },
  };
  return props;
}
